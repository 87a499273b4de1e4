#include "playlists/transfer.h"

#include <filesystem>

#include "platform/clock.h"
#include "platform/whole_file.h"
#include "playlists/autodial_guard.h"
#include "playlists/file_copy.h"
#include "playlists/post_form.h"
#include "tests/playlists/transfer_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/fake_clock.h"
#include "tests/support/memory_store.h"
#include "tests/support/progress_screen.h"

namespace ostrova::playlists {
namespace {

using testing::ChildProcess;
using testing::EnvironmentVariable;
using testing::FileBytes;
using ::testing::HasSubstr;

bool ServePage(const demo::ServerRequest& request, demo::Connection& connection) {
    return demo::SendAnswer(connection, 200, "page " + request.target);
}

TEST_F(TransferTest, AsksOverOneConnectionAndForNothingFromACache) {
    std::string headers;
    demo::HttpServer server([&](const demo::ServerRequest& request, demo::Connection& connection) {
        headers = request.headers;
        if (request.target == "/lost") return demo::SendAnswer(connection, 404, "not here");
        return ServePage(request, connection) && request.target != "/close";
    });
    EXPECT_TRUE(Get(server.Address() + "/a?year=2008").Ok());
    EXPECT_EQ(Get(server.Address() + "/lost").httpStatus, 404);
    EXPECT_TRUE(Get(server.Address() + "/close").Ok());
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_EQ(TakeDetails().size(), 1u);
    EXPECT_TRUE(Get(server.Address() + "/with blank").Ok());  // silently over a new one
    EXPECT_EQ(FileBytes(Page()), "page /with%20blank");
    EXPECT_EQ(server.Requests(), (Strings{"/a?year=2008", "/lost", "/close", "/with%20blank"}));
    EXPECT_EQ(recorder_.Said(), Strings());
    for (const char* line : {"\r\nUser-Agent: Ostrova", "\r\nPragma: no-cache",
                             "\r\nCache-Control: no-cache", "\r\nAccept: */*"}) {
        EXPECT_THAT(headers, HasSubstr(line));
    }
    EXPECT_THAT(headers, ::testing::Not(HasSubstr("Encoding")));
}

TEST_F(TransferTest, GoesThroughTheProxyAndNamesNoPassword) {
    demo::HttpServer proxy(ServePage);
    const std::string address = proxy.Address().substr(7);
    {
        const EnvironmentVariable variable("http_proxy", "http://user:secret@" + address);
        EXPECT_TRUE(Get("http://vantra.example/page").Ok());
    }
    EXPECT_EQ(proxy.Requests(), Strings{"http://vantra.example/page"});
    const EnvironmentVariable variable("http_proxy", "http://user:secret@127.0.0.1:1");
    const TransferResult unreached = Get("http://vantra.example/page");
    EXPECT_FALSE(unreached.reachedNetwork);
    EXPECT_EQ(FailureReason(unreached), "the proxy could not be reached");
    EXPECT_EQ(TakeDetails(),
              Strings{"InternetOpenUrl: Couldn't connect to server (through the proxy)"});
}

TEST_F(TransferTest, SaysWhatCannotBeWrittenAndLeavesItAlone) {
    const demo::HttpServer server(ServePage);
    std::filesystem::create_directory(Page());
    EXPECT_EQ(Get(server.Address()).status, TransferStatus::CannotWrite);
    EXPECT_EQ(TakeDetails(), Strings{"Couldn't open " + Page() + " for writing"});
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"page"});
}

TEST_F(TransferTest, CopiesAPathOnlyWhenTheAddressMayBeOne) {
    const std::string source = folder_.Write("source", "local");
    Download download{.localPath = Page(), .url = source, .message = "Checking failed."};
    EXPECT_FALSE(DownloadToFile(tools_, download).Ok());
    download.mayBeLocal = true;
    EXPECT_TRUE(DownloadToFile(tools_, download).Ok());
    EXPECT_EQ(FileBytes(Page()), "local");
    EXPECT_EQ(recorder_.Said(), Strings());
    for (const std::string& url : {folder_.Path(), std::string("/dev/zero")}) {
        download.url = url;  // told although nobody asked for reports
        EXPECT_FALSE(DownloadToFile(tools_, download).Ok());
        EXPECT_EQ(TakeDetails(),
                  (Strings{"Error: FileCopy() failed: Couldn't open file to copy from:\n" + url,
                           "Couldn't copy file '" + url + "'\nto '" + Page() + "'"}));
    }
    EXPECT_EQ(FileBytes(Page()), "local");
    for (const ReportErrors reports : {ReportErrors::Yes, ReportErrors::No}) {
        EXPECT_FALSE(FileCopy(messages_, folder_.Path("none/x"), source, reports));
    }
    EXPECT_EQ(recorder_.Said(),
              Strings{"Error: FileCopy() failed: Couldn't open file to copy to:\n" + source});
}

class TransferProgress : public TransferTest {
protected:
    TransferProgress() { tools_.progress = &progress_; }

    TransferResult Show(const std::string& url) {
        progress_.BeginProgress();  // an outer operation, on for more than a second
        clock_.Advance(2000);
        Download download = Wanted(url);
        download.showProgress = ShowProgress::Yes;
        return DownloadToFile(tools_, download);
    }

    testing::FakeClock clock_;
    testing::ProgressScreen screen_;
    feedback::Progress progress_{clock_, screen_, messages_};
};

TEST_F(TransferProgress, CountsBytesAgainstWhatTheServerAnnounced) {
    demo::HttpServer server([](const demo::ServerRequest& request, demo::Connection& connection) {
        if (request.target == "/long") return demo::SendAnswer(connection, 200, "12345");
        connection.Send("HTTP/1.1 200 OK\r\n\r\n12345");
        return false;
    });
    const std::string url = server.Address() + "/long";
    EXPECT_TRUE(Show(url).Ok());
    EXPECT_TRUE(Show(server.Address() + "/").Ok());
    EXPECT_EQ(screen_.messages, (Strings{"Downloading " + url + ".\nGot 0 bytes of 5.",
                                         "Downloading " + url + ".\nGot 5 bytes of 5.",
                                         "Downloading " + server.Address() + "/.\nGot 5 bytes."}));
    EXPECT_EQ(progress_.Depth(), 2);  // of this test's own
}

TEST_F(TransferProgress, CancelEndsTheTransferAtAnyMoment) {
    demo::HttpServer server([](const demo::ServerRequest& request, demo::Connection& connection) {
        if (request.target == "/hang") {
            connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n12345");
        }
        connection.Wait(60'000);
        return false;
    });
    platform::SystemClock realTime;
    http_ = platform::MakeHttpClient();
    tools_.http = http_.get();
    for (const auto& [path, cancelAt] : {std::pair("/hang", "Got 5 bytes of 100."), {"/", ""}}) {
        SCOPED_TRACE(path);
        folder_.Write("page", "of yesterday");
        screen_.cancelAt = cancelAt;
        const std::int64_t start = realTime.SteadyMilliseconds();
        EXPECT_EQ(Show(server.Address() + path).status, TransferStatus::Cancelled);
        EXPECT_LT(realTime.SteadyMilliseconds() - start, 500);
        EXPECT_EQ(TakeDetails(), Strings{"File download cancelled by user"});
        // Half a page takes the old one with it; no answer at all leaves it.
        EXPECT_EQ(FileBytes(Page()), std::string_view(path) == "/hang" ? "" : "of yesterday");
    }
}

TEST_F(TransferTest, PostsAFormToPort80) {
    std::string body;
    std::string headers;
    demo::HttpServer proxy([&](const demo::ServerRequest& request, demo::Connection& connection) {
        body = request.body;
        headers = request.headers;
        return demo::SendAnswer(connection, 500, "0123456789");  // the status is not asked for
    });
    const EnvironmentVariable variable("http_proxy", proxy.Address());
    const auto post = [&](const std::string& url, std::size_t size = 100) {
        return PostForm(tools_, size, url, "a=1&b=2", AgentName, "Posting failed.",
                        ReportErrors::Yes);
    };
    EXPECT_EQ(post("any://vantra.example/form?x").reply, "0123456789");
    EXPECT_EQ(body, "a=1&b=2");
    EXPECT_THAT(headers, HasSubstr("\r\nContent-Type: application/x-www-form-urlencoded"));
    EXPECT_EQ(post("http://vantra.example", 4).reply, "0123");
    EXPECT_FALSE(post("http://vantra.example:8080/form").ok);
    EXPECT_EQ(proxy.Requests(),
              (Strings{"http://vantra.example/form?x", "http://vantra.example/"}));
    EXPECT_EQ(recorder_.Said(), Strings{"Error: Posting failed.\n\nInternetConnect: URL using "
                                        "bad/illegal format or missing URL"});
}

TEST_F(TransferTest, FetchesAPageOnceAndSaysNothing) {
    demo::HttpServer server(ServePage);
    TransferResult last{.httpStatus = -1};
    EXPECT_FALSE(FetchPage(tools_, Page(), server.Address(), {.cacheOnly = true}, &last));
    EXPECT_EQ(last.httpStatus, -1);
    EXPECT_TRUE(FetchPage(tools_, Page(), server.Address() + "/1", {}, &last));
    EXPECT_EQ(last.httpStatus, 200);
    EXPECT_TRUE(FetchPage(tools_, Page(), server.Address() + "/2", {}));
    EXPECT_TRUE(FetchPage(tools_, Page(), "", {.force = true, .cacheOnly = true}));
    EXPECT_TRUE(FetchPage(tools_, Page(), server.Address() + "/3", {.force = true}));
    EXPECT_EQ(server.Requests(), (Strings{"/1", "/3"}));
    EXPECT_FALSE(FetchPage(tools_, Page(), "http://127.0.0.1:1/", {.force = true}));
    EXPECT_EQ(FileBytes(Page()), "page /3");  // nothing is known about it
    EXPECT_EQ(recorder_.Said(), Strings());
}

TEST_F(TransferTest, DialsOnlyForTheUser) {
    testing::MemoryStore store;
    tools_.internetSettings = &store;
    auto& autodial = store.values[{std::string(InternetSection), "EnableAutodial"}];
    std::vector<testing::MemoryStore::Value> during;
    demo::HttpServer server([&](const demo::ServerRequest& request, demo::Connection& connection) {
        during.push_back(autodial);
        return ServePage(request, connection);
    });
    autodial = 3;
    for (const bool allow : {false, true}) {
        EXPECT_TRUE(
            FetchPage(tools_, Page(), server.Address(), {.allowAutodial = allow, .force = true}));
    }
    EXPECT_EQ(during, (std::vector<testing::MemoryStore::Value>{0, 3}));
    EXPECT_EQ(autodial, testing::MemoryStore::Value(3));
    store.values.clear();
    { const AutodialGuard guard(&store, true); }
    EXPECT_TRUE(store.values.empty());
}

TEST_F(TransferTest, AKilledFetchLeavesNoPartOfAPage) {
    const std::string page = "<html>" + std::string(60'000, 'x') + "</html>";
    const demo::HttpServer server(Always(page));
    for (int round = 0; round < 100; ++round) {
        // Two at once, as the window and the background process may be.
        const auto fetch = [&] {
            const auto own = platform::MakeHttpClient();
            tools_.http = own.get();
            for (;;) FetchPage(tools_, Page(), server.Address(), {.force = true});
        };
        ChildProcess first(fetch);
        ChildProcess second(fetch);
        platform::SystemClock().Sleep(std::chrono::milliseconds(2 + round % 17));
        first.Kill();
        second.Kill();
        const std::string bytes = FileBytes(Page());
        ASSERT_TRUE(bytes.empty() || bytes == page) << round << ": " << bytes.size();
    }
    EXPECT_TRUE(std::filesystem::exists(Page()));
    for (const std::string& name : folder_.Names()) {
        EXPECT_TRUE(name == "page" || platform::IsLeftoverName(name)) << name;
    }
}

}  // namespace
}  // namespace ostrova::playlists
