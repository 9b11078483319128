#pragma once
// An HTTP server on 127.0.0.1 for upload tests: answers POSTs on /events with a status chosen per request
// and keeps the bodies it received (a body is kept before the status is chosen, so a status function may
// hold the answer back). Runs on its own threads while it lives.

#include <httplib.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
public:
    // `status(n)` is the answer to the n-th request (0-based).
    explicit LoopbackServer(std::function<int(int)> status) : status_(std::move(status)) {
        server_.Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
            int index = 0;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                index = static_cast<int>(bodies_.size());
                bodies_.push_back(request.body);
            }
            response.status = status_(index);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() { stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }
    std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
    int port() const { return port_; }
    std::vector<std::string> bodies() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return bodies_;
    }

private:
    httplib::Server server_;
    std::function<int(int)> status_;
    mutable std::mutex mutex_;
    std::vector<std::string> bodies_;
    int port_ = 0;
    std::thread thread_;
};
