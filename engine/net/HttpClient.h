#pragma once
// HTTP GET for the game, through libcurl on worker threads; the frame loop never waits for the network.
//
//   auto request = HttpClient::Main().Get(url);          // main thread; returns at once
//   co_await WaitFor(request);  /  request->OnCompleted(...)
//   const HttpResponse& response = request->result();
//
// A request runs on one of a few worker threads. Its answer is posted to the Runtime's main-thread queue
// and completes the operation at the start of a later frame (never inside Get), so everything the game
// does with it happens on the main thread. What a request may do is bounded (HttpLimits): a total and a
// connect timeout, a few redirects (to http or https only), a body size cap. It fails when the transfer
// fails, the status is not 2xx, the body passes the cap or ends before the length the server announced;
// the response then says why in `error` (the status and the body received are kept for the log).
// Schemes: http, https and file (a local folder, for bundled or test catalogues); anything else fails.
//
// The client is a frame system of the current Runtime (Main() adds it on first use). Destroying it (with
// its Runtime) aborts what is in flight and joins the workers; their answers are dropped.
#include "engine/core/AsyncOperation.h"
#include "engine/core/FrameSystem.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue;

struct HttpLimits {
    double timeoutSeconds = 20.0;         // the whole transfer
    double connectTimeoutSeconds = 5.0;
    long maxRedirects = 3;
    std::size_t maxBodyBytes = 8u << 20;  // 8 MiB
};

struct HttpResponse {
    bool ok = false;
    long status = 0;         // the HTTP status (0: none received, or a file: address)
    std::string body;        // on failure: what arrived before it
    std::string error;       // empty when ok
    bool truncated = false;  // the body ended before its announced length, or passed the size cap
};

using HttpRequest = std::shared_ptr<AsyncOperation<HttpResponse>>;

class HttpClient : public FrameSystem {
public:
    static constexpr int kWorkers = 4;

    // The client of the current Runtime, added on first use.
    static HttpClient& Main();

    explicit HttpClient(MainThreadQueue& mainThread);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET of `url`. Main thread.
    HttpRequest Get(std::string url, HttpLimits limits = {});
    // Requests started whose answers have not been posted yet.
    std::size_t InFlight() const { return inFlight_.load(); }
    // Every request made so far, in order (tests and the log read it).
    const std::vector<std::string>& RequestedUrls() const { return requested_; }

    void RunFrame(const Time&) override {}

private:
    struct Job {
        std::string url;
        HttpLimits limits;
        HttpRequest request;
    };
    void WorkerLoop();
    HttpResponse Perform(const Job& job);

    MainThreadQueue& mainThread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<std::thread> workers_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> inFlight_{0};
    std::vector<std::string> requested_;
};

}  // namespace engine
