#pragma once
// One GET through the page's fetch. The browser runs it on the page's event loop, so it moves
// on only between the main loop's frames (never while C++ code runs); poll() reads what has
// come so far and never waits.
//
// How the browser keeps HttpClient's promises:
//   - the address is read again by the browser's own parser; a scheme or host that differs
//     from the checked one (to a browser "https://127.1/" is 127.0.0.1) is refused before any
//     fetch;
//   - no cookies or credentials go with it, no referrer, and no cache answers it;
//   - the browser verifies certificates and host names itself; a server on another origin
//     than the page's must allow the page's origin (CORS), or the browser hides its reply
//     and the request fails as one with no connection does;
//   - redirects are not followed: the browser hides a redirect's status and target, so it
//     ends with status 0 and "the server answered with a redirect (not followed)";
//   - a Content-Length over `maxBytes` is refused at once; otherwise the body is read chunk
//     by chunk and the transfer aborted at the first chunk that takes it past `maxBytes`. The
//     chunks are the bytes as the browser hands them on: a compressed reply counts by what
//     it unpacks to, besides its announced (compressed) length;
//   - the whole transfer, body included, is aborted `timeoutSeconds` after the start;
//   - a status outside 2xx ends the request as soon as the status is in; its body is not read.
//
// The transfer's state lives in the page, in Module.coatworkFetches.entries (a Map by the
// request's id), until poll() has taken the outcome or the request is destroyed. Destroying it
// aborts the fetch and removes the entry; the page's own callbacks only ever touch their entry
// and never call into the module, so nothing of the request reaches C++ after that.

#include <memory>

#include "engine/platform/HttpClient.hpp"

namespace engine {

class WebHttpRequest final : public HttpRequest {
 public:
  static std::unique_ptr<HttpRequest> start(const HttpAddress& address, const HttpClient::Limits& limits);
  ~WebHttpRequest() override;

 protected:
  bool poll(HttpResponse& out) override;

 private:
  explicit WebHttpRequest(int id) : id_(id) {}
  int id_;  // the page's entry; 0 once it is gone
};

}  // namespace engine
