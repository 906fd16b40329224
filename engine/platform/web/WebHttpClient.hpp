#pragma once
// The browser's HTTP backend, on the page's fetch: every request is one fetch on the page's
// event loop, polled from the main loop like the desktop's. See HttpClient for what each
// request promises and WebHttpRequest for how the browser keeps those promises.

#include "engine/platform/HttpClient.hpp"

namespace engine {

class WebHttpClient final : public HttpClient {
 public:
  std::unique_ptr<HttpRequest> start(const HttpAddress& address, const Limits& limits) override;
};

}  // namespace engine
