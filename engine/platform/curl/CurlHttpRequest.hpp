#pragma once
// One libcurl GET on a thread of its own. The thread and the request share a small state:
// the thread fills in the outcome, the request reads it when polled. Destroying the request
// sets a stop flag and wakes the thread, which ends the transfer and goes; the destructor
// does not wait for it (a name lookup in progress can take seconds to give up), and the
// shared state lives until the thread is done with it.

#include <memory>

#include "engine/platform/HttpClient.hpp"

namespace engine {

class CurlHttpRequest final : public HttpRequest {
 public:
  static std::unique_ptr<HttpRequest> start(const HttpAddress& address, const HttpClient::Limits& limits);
  ~CurlHttpRequest() override;

  struct Shared;

 protected:
  bool poll(HttpResponse& out) override;

 private:
  explicit CurlHttpRequest(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
  std::shared_ptr<Shared> shared_;
};

}  // namespace engine
