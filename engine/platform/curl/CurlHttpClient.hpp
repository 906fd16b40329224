#pragma once
// The desktop's HTTP backend, on libcurl: every request on a thread of its own, driven by
// curl's multi interface so that ending a request wakes its thread at once. See HttpClient
// for what each request promises.

#include "engine/platform/HttpClient.hpp"

namespace engine {

class CurlHttpClient final : public HttpClient {
 public:
  // Initialises libcurl once per process (before any thread of it runs).
  CurlHttpClient();
  std::unique_ptr<HttpRequest> start(const HttpAddress& address, const Limits& limits) override;
};

}  // namespace engine
