/*
 * Passes each request on to WebHttpRequest::start and keeps no state between requests.
 */
#include "engine/platform/web/WebHttpClient.hpp"

#include "engine/platform/web/WebHttpRequest.hpp"

namespace engine {

std::unique_ptr<HttpRequest> WebHttpClient::start(const HttpAddress& address, const Limits& limits) {
  return WebHttpRequest::start(address, limits);
}

}  // namespace engine
