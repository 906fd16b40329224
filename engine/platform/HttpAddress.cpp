/*
 * Checks and splits a web address, and encodes values to be joined into one. parse() narrows step
 * by step: characters of the whole text, scheme, authority, then host and port. The first broken
 * rule ends it with a reason through fail(). The rule for plain http comes last because it needs
 * the host already cut out, and the object is returned only after that.
 */
#include "engine/platform/HttpAddress.hpp"

#include <cctype>

namespace engine {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

// Four decimal parts of at most three digits, each up to 255.
bool dottedQuad(std::string_view host, int* first) {
  // Here i is the start of a part and j its end. The result in first is set as soon as one part
  // reads, so it means something only when the function returns true.
  int parts = 0;
  std::size_t i = 0;
  // Letting i equal the size catches a trailing dot: "127.0.0." enters once more with no digits
  // left, and j == i refuses it.
  while (i <= host.size()) {
    std::size_t j = i;
    int value = 0;
    // The cap of three digits makes "1270.0.0.1" stop after 127, where the next character is not a
    // dot.
    while (j < host.size() && std::isdigit(static_cast<unsigned char>(host[j])) && j - i < 3)
      value = value * 10 + (host[j++] - '0');
    if (j == i || value > 255) return false;
    if (parts == 0) *first = value;
    ++parts;
    if (j == host.size()) break;
    if (host[j] != '.') return false;
    i = j + 1;
  }
  return parts == 4;
}

bool hostNameChars(std::string_view host) {
  for (char c : host)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
  // An empty host passes the loop untouched, as in ":80", so it is refused here.
  return !host.empty();
}

bool ipv6Chars(std::string_view inner) {
  for (char c : inner)
    if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
  return !inner.empty();
}

}  // namespace

bool HttpAddress::isLoopbackHost(std::string_view host) {
  const std::string h = lower(host);
  if (h == "localhost" || h == "[::1]") return true;
  int first = -1;
  // The full parse must succeed first: "127.example.com" also sets first to 127 before it fails.
  return dottedQuad(h, &first) && first == 127;
}

std::optional<HttpAddress> HttpAddress::parse(std::string_view text, std::string* why) {
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f || c == '\\') {
      fail(why, "the address holds a space, a control character, a non-ASCII byte or a backslash");
      return std::nullopt;
    }
  }
  const std::size_t sep = text.find("://");
  if (sep == std::string_view::npos) {
    fail(why, "the address has no scheme (https://...)");
    return std::nullopt;
  }
  const std::string scheme = lower(text.substr(0, sep));
  if (scheme != "https" && scheme != "http") {
    fail(why, "only https addresses are used (plain http for loopback hosts alone)");
    return std::nullopt;
  }
  const std::string_view rest = text.substr(sep + 3);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.empty()) {
    fail(why, "the address names no host");
    return std::nullopt;
  }
  if (authority.find('@') != std::string_view::npos) {
    fail(why, "addresses with a user name are refused");
    return std::nullopt;
  }
  std::string_view host, port;
  // An IPv6 literal holds colons itself, so the port's colon is looked for only behind the
  // bracket. In "[::1]:80" close is 4, the inner text is "::1" and the port "80".
  if (authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos || !ipv6Chars(authority.substr(1, close - 1))) {
      fail(why, "the address's IPv6 host does not read");
      return std::nullopt;
    }
    host = authority.substr(0, close + 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') {
        fail(why, "the address's host does not read");
        return std::nullopt;
      }
      port = after.substr(1);
    }
  } else {
    const std::size_t colon = authority.find(':');
    host = authority.substr(0, colon);
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    if (!hostNameChars(host)) {
      fail(why, "the address's host does not read");
      return std::nullopt;
    }
  }
  // The port is empty both without a colon and with nothing after it; the last character tells
  // them apart, so "localhost:" is refused while "localhost" skips the check.
  if (!port.empty() || authority.back() == ':') {
    int value = 0;
    bool digits = !port.empty() && port.size() <= 5;
    for (char c : port) {
      digits = digits && std::isdigit(static_cast<unsigned char>(c));
      value = value * 10 + (c - '0');
    }
    if (!digits || value < 1 || value > 65535) {
      fail(why, "the address's port is not a number from 1 to 65535");
      return std::nullopt;
    }
  }
  HttpAddress a;
  a.secure_ = scheme == "https";
  a.host_ = lower(host);
  if (!a.secure_ && !isLoopbackHost(a.host_)) {
    fail(why, "plain http is only for loopback hosts (127.0.0.1, [::1], localhost); use https");
    return std::nullopt;
  }
  // The text stays as the caller wrote it; only the separate host copy is lowered.
  a.text_ = std::string(text);
  return a;
}

std::string HttpAddress::percentEncode(std::string_view value) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      // The high four bits come first: '/' is 0x2F and becomes "%2F".
      out += '%';
      out += hex[u >> 4];
      out += hex[u & 15];
    }
  }
  return out;
}

}  // namespace engine
