#pragma once
// A checked web address for the game's HTTP requests. The rule: https to any host, with the
// server's certificate verified by the backend; plain http only to a loopback host
// (127.x.x.x, [::1], localhost), so that tests and a developer's local server can answer
// without a certificate. Addresses with a user name, spaces, control characters, non-ASCII
// bytes or a backslash are refused, so that no reader of the address can see another host
// in it than the one checked here.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class HttpAddress {
 public:
  // The address, or none with the reason in `why`.
  static std::optional<HttpAddress> parse(std::string_view text, std::string* why = nullptr);

  const std::string& text() const { return text_; }
  bool secure() const { return secure_; }
  // Lower case, as written; an IPv6 literal keeps its brackets ("[::1]").
  const std::string& host() const { return host_; }

  static bool isLoopbackHost(std::string_view host);

  // Every byte except the unreserved letters, digits and "-._~" as %XX (upper-case hex): a
  // value joined into a query or a path can then never end it, start another field or
  // change the path.
  static std::string percentEncode(std::string_view value);

 private:
  std::string text_;
  std::string host_;
  bool secure_ = true;
};

}  // namespace engine
