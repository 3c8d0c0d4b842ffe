/*
 * Runs the HTTP client against a small loopback server and checks how each kind of request ends. A
 * test needs a live Runtime before it calls HttpClient::Main(), and a request only completes while
 * that runtime is being driven, which WaitFor does until isDone() turns true. The response is read
 * from the request after that. The last test takes the other path and destroys the runtime while
 * an answer is still pending.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Runtime.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using orvo::testing::LoopbackServer;
using orvo::testing::WaitFor;

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
// void. A request that never finishes is therefore reported with its url and the helper still
// returns.
engine::HttpResponse Fetch(engine::Runtime& runtime, const std::string& url, engine::HttpLimits limits = {}) {
    engine::HttpRequest request = engine::HttpClient::Main().Get(url, limits);
    EXPECT_TRUE(WaitFor(runtime, [&] { return request->isDone(); })) << url;
    return request->result();
}

TEST(HttpClient, AnswersCompleteOnALaterFrameNeverInsideGet) {
    engine::Runtime runtime;
    LoopbackServer server;
    server.Serve("a.txt", "hello");
    engine::HttpRequest request = engine::HttpClient::Main().Get(server.Base() + "a.txt");
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(engine::HttpClient::Main().InFlight(), 1u);
    ASSERT_TRUE(WaitFor(runtime, [&] { return request->isDone(); }));
    EXPECT_TRUE(request->result().ok) << request->result().error;
    EXPECT_EQ(request->result().status, 200);
    EXPECT_EQ(request->result().body, "hello");
    EXPECT_EQ(engine::HttpClient::Main().InFlight(), 0u);
}

// What a response says for each way a request can end.
TEST(HttpClient, ReportsStatusesTruncationAndLimits) {
    engine::Runtime runtime;
    LoopbackServer server;
    server.Serve("missing-page", "gone", 404);
    server.Serve("error", "oops", 500);
    server.Serve("big", std::string(5000, 'x'));
    // The body holds 100 bytes while the route also carries 1000, so the client sees the answer
    // end early and must report how far it got.
    server.ServeRoute("cut", LoopbackServer::Route{200, std::string(100, 'y'), 1000, 0});
    server.ServeRoute("slow", LoopbackServer::Route{200, "late", 0, 1500});

    struct Case {
        std::string path;
        engine::HttpLimits limits;
        long status;
        bool truncated;
        std::string errorHas;
    };
    engine::HttpLimits small;
    small.maxBodyBytes = 1000;
    engine::HttpLimits quick;
    quick.timeoutSeconds = 0.3;
    // A status that arrived is kept even when the request fails: the oversized and the cut answers
    // both report 200 with ok false. A timeout comes before any status, so it reads 0.
    const Case cases[] = {
        {"missing-page", {}, 404, false, "HTTP status 404"},
        {"error", {}, 500, false, "HTTP status 500"},
        {"big", small, 200, true, "limit of 1000 bytes"},
        {"cut", {}, 200, true, "ended after 100 bytes"},
        {"slow", quick, 0, false, "timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const engine::HttpResponse response = Fetch(runtime, server.Base() + c.path, c.limits);
        EXPECT_FALSE(response.ok);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.truncated, c.truncated);
        EXPECT_NE(response.error.find(c.errorHas), std::string::npos) << response.error;
    }
}

TEST(HttpClient, RefusesOtherSchemesAndAnUnreachableServer) {
    engine::Runtime runtime;
    int port = 0;
    {
        // The server lives only in this block. Its port number outlives it and gives an http
        // address where no listener is expected.
        LoopbackServer gone;
        port = gone.Port();
    }
    for (const std::string url : {std::string("ftp://127.0.0.1/x"), std::string("gopher://127.0.0.1/"),
                                  "http://127.0.0.1:" + std::to_string(port) + "/x"}) {
        SCOPED_TRACE(url);
        const engine::HttpResponse response = Fetch(runtime, url);
        EXPECT_FALSE(response.ok);
        EXPECT_FALSE(response.error.empty());
    }
}

TEST(HttpClient, ReadsFileAddressesAndFailsOnAMissingFile) {
    engine::Runtime runtime;
    const auto folder = std::filesystem::temp_directory_path() / ("orvo-http-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the fetch below reads it.
    std::ofstream(folder / "local.json") << "{}";
    EXPECT_EQ(Fetch(runtime, "file://" + (folder / "local.json").string()).body, "{}");
    EXPECT_FALSE(Fetch(runtime, "file://" + (folder / "none.json").string()).ok);
    std::filesystem::remove_all(folder);
}

// The server is declared outside the inner block so that it outlives the runtime. Its route is set
// to 3000 and the test allows 2500 ms, so a teardown that waited for the answer would fail.
TEST(HttpClient, DestroyingTheRuntimeAbortsWhatIsInFlight) {
    LoopbackServer server;
    server.ServeRoute("slow", LoopbackServer::Route{200, "late", 0, 3000});
    const auto start = std::chrono::steady_clock::now();
    {
        engine::Runtime runtime;
        engine::HttpRequest request = engine::HttpClient::Main().Get(server.Base() + "slow");
        runtime.Tick(0.02f);
        EXPECT_FALSE(request->isDone());
    }
    // The worker gave up at its next progress check instead of waiting for the answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
}

}  // namespace
