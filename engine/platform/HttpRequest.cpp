/*
 * Latches a polled outcome, and supplies a request whose first poll reports failure, so both kinds
 * end through done().
 */
#include "engine/platform/HttpRequest.hpp"

#include <utility>

namespace engine {
namespace {

class FailedRequest final : public HttpRequest {
 public:
  explicit FailedRequest(std::string error) : error_(std::move(error)) {}

 protected:
  bool poll(HttpResponse& out) override {
    out.ok = false;
    out.error = error_;
    return true;
  }

 private:
  std::string error_;
};

}  // namespace

bool HttpRequest::done() {
  if (!done_ && poll(response_)) {
    done_ = true;
    // Whatever a failing poll left in the body is dropped, so partial data cannot pass for a
    // reply.
    if (!response_.ok) response_.body.clear();
    pacing_.release();
  }
  return done_;
}

std::unique_ptr<HttpRequest> HttpRequest::failed(std::string error) {
  return std::make_unique<FailedRequest>(std::move(error));
}

}  // namespace engine
