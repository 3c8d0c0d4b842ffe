#pragma once
// A tiny HTTP server on 127.0.0.1 for the network tests: files by path, a status or a body per path,
// bodies cut short, and a count of every request. It serves on its own thread from construction until
// destruction, at a free port (Base() is "http://127.0.0.1:PORT/").
//
// WaitFor ticks a Runtime until a condition holds, sleeping a millisecond between frames so the
// server and the client's workers get to run; it gives up after `seconds` of real time.
#include "engine/core/Runtime.h"

#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvo::testing {

class LoopbackServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        std::size_t announced = 0;  // > body.size(): the length announced, the connection then drops
        int delayMs = 0;
    };

    LoopbackServer() {
        server_.set_keep_alive_max_count(1);
        server_.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            Route route;
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request.path);
                ++active_;
                if (active_ > maxActive_) maxActive_ = active_;
                const auto it = routes_.find(request.path);
                if (it == routes_.end()) {
                    route.status = 404;
                    route.body = "not found";
                } else {
                    route = it->second;
                }
            }
            if (route.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(route.delayMs));
            response.status = route.status;
            if (route.announced > route.body.size()) {
                const std::string body = route.body;
                response.set_content_provider(route.announced, "application/octet-stream",
                                              [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                                  if (offset < body.size()) {
                                                      sink.write(body.data() + offset, body.size() - offset);
                                                      return true;
                                                  }
                                                  return false;  // drop the connection short of the length
                                              });
            } else {
                response.set_content(route.body, "application/octet-stream");
            }
            std::lock_guard lock(mutex_);
            --active_;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Stop() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int Port() const { return port_; }

    void Serve(const std::string& name, std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        routes_["/" + name] = Route{status, std::move(body), 0, 0};
    }
    void ServeRoute(const std::string& name, Route route) {
        std::lock_guard lock(mutex_);
        routes_["/" + name] = std::move(route);
    }
    void Remove(const std::string& name) {
        std::lock_guard lock(mutex_);
        routes_.erase("/" + name);
    }
    // The paths asked for, in arrival order ("/a.png").
    std::vector<std::string> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    void ClearRequests() {
        std::lock_guard lock(mutex_);
        requests_.clear();
        maxActive_ = 0;
    }
    // The most requests the server was answering at one time.
    int MaxActive() const {
        std::lock_guard lock(mutex_);
        return maxActive_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> requests_;
    int active_ = 0;
    int maxActive_ = 0;
};

inline bool WaitFor(engine::Runtime& runtime, const std::function<bool()>& done, double seconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        runtime.Tick(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace orvo::testing
