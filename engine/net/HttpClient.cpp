/*
 * Runs HTTP GETs through libcurl on worker threads and hands each answer back on the main thread.
 * Get queues a job and starts a worker while there are fewer than kWorkers; WorkerLoop takes jobs
 * in order, Perform does the blocking transfer, and a callback posted to the main-thread queue
 * completes the request. The mutex guards the job queue, while the request log and worker list are
 * touched only by Get and the destructor. The stopping flag ends both idle workers and running
 * transfers.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"

#include <curl/curl.h>

#include <mutex>
#include <string_view>

namespace engine {
namespace {

void GlobalInit() {
    static std::once_flag once;
    // Runs from the constructor, so curl is set up before a worker can open a handle; further
    // clients skip it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string body;
    std::size_t cap = 0;
    bool overCap = false;
    const std::atomic<bool>* stopping = nullptr;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // A chunk that would pass the cap is dropped whole: with a cap of 10 and 8 bytes held, 4 more
    // leave the body at 8. Exactly reaching the cap is allowed.
    if (transfer->body.size() + bytes > transfer->cap) {
        transfer->overCap = true;
        return 0;  // curl stops the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<Transfer*>(user);
    // Non-zero makes curl abort, so the destructor's join need not wait for the transfer's
    // timeout.
    return transfer->stopping->load() ? 1 : 0;
}

bool IsFileUrl(std::string_view url) { return url.substr(0, 7) == "file://"; }

}  // namespace

HttpClient& HttpClient::Main() {
    Runtime& runtime = Runtime::Current();
    if (auto* client = runtime.FindSystem<HttpClient>()) return *client;
    return runtime.AddSystem<HttpClient>(FrameStage::LateFrame, runtime.mainThread());
}

HttpClient::HttpClient(MainThreadQueue& mainThread) : mainThread_(mainThread) { GlobalInit(); }

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so a worker that has just tested the wait condition cannot miss the
        // wake-up and sleep on through the join.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) {
        if (worker.joinable()) worker.join();
    }
}

HttpRequest HttpClient::Get(std::string url, HttpLimits limits) {
    auto request = AsyncOperation<HttpResponse>::Create();
    // Copied here because the job takes the string by move below.
    requested_.push_back(url);
    // Counted before a worker can see the job, so the count never drops below zero.
    ++inFlight_;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(Job{std::move(url), limits, request});
        // Workers start as requests come, up to the cap; idle ones wait for the next job.
        if (workers_.size() < static_cast<std::size_t>(kWorkers)) {
            workers_.emplace_back([this] { WorkerLoop(); });
        }
    }
    wake_.notify_one();
    return request;
}

void HttpClient::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The condition is tested before sleeping, so a notify sent while this worker was busy
            // or still starting is not lost.
            wake_.wait(lock, [this] { return stopping_.load() || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs with the mutex released, so other workers and Get go on during a slow transfer.
        HttpResponse response = Perform(job);
        if (stopping_) return;
        mainThread_.Post([this, request = std::move(job.request), response = std::move(response)]() mutable {
            // Lowered before Complete, so handlers of this request no longer see it counted.
            --inFlight_;
            request->Complete(std::move(response));
        });
    }
}

HttpResponse HttpClient::Perform(const Job& job) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        response.error = "the HTTP library could not start a transfer";
        return response;
    }
    Transfer transfer;
    transfer.cap = job.limits.maxBodyBytes;
    transfer.stopping = &stopping_;
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // Keeps curl from using signals for timeouts, which is unsafe with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Leaves out file, so a server cannot redirect a request to a local file.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, job.limits.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, job.limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(job.limits.timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(job.limits.connectTimeoutSeconds * 1000.0));
    // Refuses a body whose announced length passes the cap; OnBody catches those that announce
    // none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // curl calls the progress function only with this switched off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "orvo/0.1");

    const CURLcode code = curl_easy_perform(curl);
    // Must be read before the cleanup frees the handle.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);
    response.body = std::move(transfer.body);

    // Tested first because a refusal by OnBody comes back as a plain write error, which the
    // general branch would report without marking truncation.
    if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        response.truncated = true;
        response.error = "the body passes the limit of " + std::to_string(job.limits.maxBodyBytes) + " bytes";
    } else if (code == CURLE_PARTIAL_FILE) {
        response.truncated = true;
        response.error = "the body ended after " + std::to_string(response.body.size()) +
                         " bytes, before the length the server announced";
    } else if (code != CURLE_OK) {
        response.error = errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(code));
    } else if (!IsFileUrl(job.url) && (response.status < 200 || response.status > 299)) {
        response.error = "HTTP status " + std::to_string(response.status);
    } else {
        response.ok = true;
    }
    return response;
}

}  // namespace engine
