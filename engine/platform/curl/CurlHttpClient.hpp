#pragma once
// The desktop's HTTP backend, on libcurl: every request on a thread of its own, driven by
// curl's multi interface so that ending a request wakes its thread at once. See HttpClient
// for what each request promises. libcurl is loaded with the first request (CurlLibrary);
// where it cannot be, every request fails with the reason, said once in the log.

#include "engine/platform/HttpClient.hpp"

namespace engine {

class CurlHttpClient final : public HttpClient {
 public:
  std::unique_ptr<HttpRequest> start(const HttpAddress& address, const Limits& limits) override;
};

}  // namespace engine
