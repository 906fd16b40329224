#pragma once
// A real HTTP server for the network tests: cpp-httplib on 127.0.0.1 only, on a port the
// system picks, serving on its own thread. It records every request's raw target. A handler
// that holds its answer back ("never answers") waits until the server goes, or 20 s at most,
// so no test can leave a thread behind.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LocalServer {
 public:
  LocalServer() {
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() does nothing before the accept loop runs, and the loop would then never end.
    for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    released_.notify_all();
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  int port() const { return port_; }
  // The base address the kit joins its app key to: "http://127.0.0.1:<port>/config/".
  std::string configBase() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config/"; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Every GET below /: the handler answers it.
  void onGet(httplib::Server::Handler handler) {
    server_.Get(".*", [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
      record(req);
      handler(req, res);
    });
  }
  // Answers every GET with this status and body.
  void answer(int status, std::string body) {
    onGet([status, body = std::move(body)](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, "application/json");
    });
  }
  // Takes every GET and answers none of them while the test runs.
  void neverAnswer() {
    onGet([this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, std::chrono::seconds(20), [this] { return closing_; });
      res.status = 503;
    });
  }
  // Waits `delay` of real time, then answers.
  void answerAfter(std::chrono::milliseconds delay, int status, std::string body) {
    onGet([this, delay, status, body = std::move(body)](const httplib::Request&, httplib::Response& res) {
      {
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, delay, [this] { return closing_; });
      }
      res.status = status;
      res.set_content(body, "application/json");
    });
  }

  std::vector<std::string> targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
  }
  std::vector<httplib::Params> params() const {
    std::lock_guard lock(mutex_);
    return params_;
  }
  // Waits up to `limit` of real time for the server to have seen `n` requests.
  bool waitForRequests(std::size_t n, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) const {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, limit, [&] { return targets_.size() >= n; });
  }

 private:
  void record(const httplib::Request& req) {
    {
      std::lock_guard lock(mutex_);
      targets_.push_back(req.target);
      params_.push_back(req.params);
    }
    arrived_.notify_all();
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  mutable std::condition_variable arrived_;
  bool closing_ = false;
  std::vector<std::string> targets_;
  std::vector<httplib::Params> params_;
};

}  // namespace testsupport
