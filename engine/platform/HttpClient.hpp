#pragma once
// HTTP GET requests, the game's only way onto a network. The platform's backend (libcurl on
// the desktop, the page's fetch in the browser) is installed by the composition root; without
// one every request fails at once with a reason.
//
// What every backend promises for a request started here:
//   - the address has passed HttpAddress's rule (https, or plain http to a loopback host);
//   - https certificates and host names are verified; redirects are not followed;
//   - a reply longer than `maxBytes` is refused while it arrives, whether or not the
//     server announced its length;
//   - the transfer gives up by itself after `timeoutSeconds` of real time, so a thread never
//     lingers (a limit that is not a finite number above 0 fails the request at once);
//     callers that wait less end the request earlier by destroying it;
//   - the transfer runs on the backend's own thread (in the browser, on the page's event loop,
//     between frames), the request is polled on the main one.

#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/platform/HttpAddress.hpp"
#include "engine/platform/HttpRequest.hpp"

namespace engine {

class HttpClient {
 public:
  struct Limits {
    std::size_t maxBytes = 1024 * 1024;
    double timeoutSeconds = 30.0;
  };

  virtual ~HttpClient() = default;

  // Starts a GET of a checked address.
  virtual std::unique_ptr<HttpRequest> start(const HttpAddress& address, const Limits& limits) = 0;

  // Replaces the backend (nullptr removes it).
  static void install(std::unique_ptr<HttpClient> client);
  static HttpClient* current();

  // A GET of `address`: a request already failed when the address breaks the rule or no
  // backend is installed.
  static std::unique_ptr<HttpRequest> get(std::string_view address, const Limits& limits);
  static std::unique_ptr<HttpRequest> get(std::string_view address);
};

}  // namespace engine
