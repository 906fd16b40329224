/*
 * Hands each request to CurlHttpRequest once libcurl is available, and otherwise returns one that
 * has already failed.
 */
#include "engine/platform/curl/CurlHttpClient.hpp"

#include <mutex>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/curl/CurlHttpRequest.hpp"
#include "engine/platform/curl/CurlLibrary.hpp"

namespace engine {

std::unique_ptr<HttpRequest> CurlHttpClient::start(const HttpAddress& address, const Limits& limits) {
  std::string why;
  if (!CurlLibrary::get(&why)) {
    // Static, so concurrent callers log it once between them.
    static std::once_flag said;
    std::call_once(said, [&] { Log::error("http", why + "; no request can be sent"); });
    return HttpRequest::failed(why);
  }
  return CurlHttpRequest::start(address, limits);
}

}  // namespace engine
