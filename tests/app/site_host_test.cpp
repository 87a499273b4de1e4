#include "app/site_host.h"

#include <gtest/gtest.h>

#include "tests/support/environment.h"
#include "tests/support/rows.h"

namespace ostrova::app {
namespace {

TEST(SiteHost, IsASchemeAndAHostAndNothingElse) {
    for (const auto& [text, host] : testing::Rows<std::string, std::optional<std::string>>{
             {"http://www.vantra.example", "http://www.vantra.example"},
             {"https://host///", "https://host"},
             {"HTTP://Host", "http://Host"},
             {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
             {"http://[::1]:80", "http://[::1]:80"},
             {"http://" + std::string(29, 'h'), "http://" + std::string(29, 'h')},
             {"http://" + std::string(30, 'h'), std::nullopt},
         }) {
        EXPECT_EQ(CheckHost(text, LongestSiteHost), host) << text;
    }
    for (const char* text :
         {"", "http://", "http:///", "host", "file:///etc/passwd", "ftp://host", " http://host",
          "http://ho st", "http://host\n", "http://me:pass@host", "http://host/path",
          "http://host?x", "http://host:", "http://host:0", "http://host:65536", "http://host:+80",
          "http://host:80x", "http://[::1", "http://[]"}) {
        EXPECT_EQ(CheckHost(text, LongestSiteHost), std::nullopt) << text;
    }
}

TEST(SiteHost, TheEnvironmentReplacesWhatIsBuiltInOrIsComplainedOf) {
    const testing::EnvironmentVariable site("OSTROVA_SITE_HOST", "http://localhost:81/");
    const testing::EnvironmentVariable maker("OSTROVA_MAKER_HOST", "");  // as if absent
    const HostsResult found = ReadHosts();
    ASSERT_TRUE(found.hosts) << found.complaint;
    EXPECT_EQ(found.hosts->site, "http://localhost:81");
    EXPECT_EQ(found.hosts->maker, "http://www.kelvane.example");

    // Who needs the site only is not stopped by the maker's.
    const testing::EnvironmentVariable wrongMaker("OSTROVA_MAKER_HOST", "nowhere");
    EXPECT_EQ(ReadSiteHost().host, "http://localhost:81");
    EXPECT_TRUE(ReadHosts().complaint.starts_with("OSTROVA_MAKER_HOST must be"));

    // A complaint names the variable and steers no terminal.
    const testing::EnvironmentVariable wrong("OSTROVA_SITE_HOST",
                                             "\x1B[2J" + std::string(5000, 'x'));
    EXPECT_EQ(ReadHosts().complaint,
              "OSTROVA_SITE_HOST must be http://host or https://host of at most 36 characters, "
              "not '[2J" +
                  std::string(196, 'x') + "'");
}

}  // namespace
}  // namespace ostrova::app
