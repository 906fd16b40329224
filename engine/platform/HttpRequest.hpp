#pragma once
// One HTTP GET in flight. It is made by HttpClient::get and runs on a thread of the backend
// (in the browser, on the page's event loop); the main thread polls it with done(), which
// never blocks. Once done() has returned true,
// response() holds the outcome and never changes again.
//
// Destroying the request ends it: a transfer still running is stopped and its reply, if
// any comes, is dropped. Nothing of it reaches the caller after that, and the destructor
// does not wait for the network.
//
// While the request is outstanding (made and not yet seen done), a headless run paces its
// frames to real time (RealTimePacing), so that a wait counted in game time gives the
// server real seconds to answer.

#include <memory>
#include <string>

#include "engine/core/RealTimePacing.hpp"
#include "engine/platform/HttpResponse.hpp"

namespace engine {

class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // True once the reply or a failure is in (main thread).
  bool done();
  const HttpResponse& response() const { return response_; }

  // A request that failed before it started: done at once, with `error`.
  static std::unique_ptr<HttpRequest> failed(std::string error);

 protected:
  HttpRequest() = default;
  // The backend's poll: fills `out` and returns true once the transfer has ended. Called on
  // the main thread until it returns true, never after.
  virtual bool poll(HttpResponse& out) = 0;

 private:
  HttpResponse response_;
  bool done_ = false;
  RealTimePacing::Hold pacing_;
};

}  // namespace engine
