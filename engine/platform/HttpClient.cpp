/*
 * Checks a GET's address and time limit before handing it to the one installed backend; a refusal
 * here returns an already failed request, which callers poll like any other.
 */
#include "engine/platform/HttpClient.hpp"

#include <cmath>
#include <string>

namespace engine {
namespace {
// Built on first use, so install() works even during static initialisation.
std::unique_ptr<HttpClient>& installed() {
  static std::unique_ptr<HttpClient> client;
  return client;
}
}  // namespace

// Destroys the previous backend: a pointer from current() must not be kept across this call.
void HttpClient::install(std::unique_ptr<HttpClient> client) { installed() = std::move(client); }

HttpClient* HttpClient::current() { return installed().get(); }

std::unique_ptr<HttpRequest> HttpClient::get(std::string_view address, const Limits& limits) {
  std::string why;
  const auto checked = HttpAddress::parse(address, &why);
  if (!checked) return HttpRequest::failed("refused address: " + why);
  // Every transfer ends by itself: a limit of none (0 means that to libcurl) would let one linger.
  if (!(limits.timeoutSeconds > 0.0) || !std::isfinite(limits.timeoutSeconds))
    return HttpRequest::failed("refused time limit: " + std::to_string(limits.timeoutSeconds) +
                               " s (it must be more than 0 s)");
  // Looked up after the checks, so a bad address gets its own reason even without a backend.
  HttpClient* client = current();
  if (!client) return HttpRequest::failed("no HTTP backend on this platform");
  return client->start(*checked, limits);
}

std::unique_ptr<HttpRequest> HttpClient::get(std::string_view address) { return get(address, Limits{}); }

}  // namespace engine
