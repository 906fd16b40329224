#include "engine/platform/curl/CurlHttpClient.hpp"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/Log.hpp"
#include "engine/platform/curl/CurlHttpRequest.hpp"

namespace engine {

CurlHttpClient::CurlHttpClient() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Never cleaned up: a request given up near the exit may still be ending on its thread.
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::error("http", "libcurl does not initialise");
  });
}

std::unique_ptr<HttpRequest> CurlHttpClient::start(const HttpAddress& address, const Limits& limits) {
  return CurlHttpRequest::start(address, limits);
}

}  // namespace engine
