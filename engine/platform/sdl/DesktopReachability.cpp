/*
 * Decides whether the network is reachable by matching two sets of interface names. isReachable()
 * reads the kernel's route tables, routedInterfaces() parses them into names with a usable route,
 * upInterfaces() asks the system for running interfaces with an address, and decide() looks for a
 * name in both. Missing tables and empty tables mean different things, so the optional must be
 * kept apart from an empty set all the way through.
 */
#include "engine/platform/sdl/DesktopReachability.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {

namespace {

constexpr unsigned long kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned long kRouteReject = 0x0200;  // RTF_REJECT

// An unopenable file gives nullopt and an empty one gives an empty string, a difference
// isReachable() relies on.
std::optional<std::string> readFile(const char* path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> fields(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string f; in >> f;) out.push_back(f);
  return out;
}

bool parseHex(const std::string& s, unsigned long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtoul(s.c_str(), &end, 16);
  // The whole field must be hexadecimal; "0003" gives 3, while trailing characters make it fail.
  return end && *end == '\0';
}

// Flags of 0x0003 pass; 0x0201 is up but also a reject route, so it does not.
bool usable(unsigned long flags) { return (flags & kRouteUp) != 0 && (flags & kRouteReject) == 0; }

}  // namespace

std::set<std::string> DesktopReachability::routedInterfaces(std::string_view ipv4Routes, std::string_view ipv6Routes) {
  std::set<std::string> out;
  // IPv4: "Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT", a header first.
  std::istringstream v4{std::string(ipv4Routes)};
  std::string line;
  bool header = true;
  while (std::getline(v4, line)) {
    if (header) {
      header = false;
      continue;
    }
    const auto f = fields(line);
    unsigned long flags = 0;
    // Short or garbled lines are skipped, so one bad line does not lose the other routes.
    if (f.size() < 4 || !parseHex(f[3], flags)) continue;
    if (f[0] != "lo" && usable(flags)) out.insert(f[0]);
  }
  // IPv6: "destination prefix source prefix next-hop metric refcount use flags interface", no header.
  std::istringstream v6{std::string(ipv6Routes)};
  while (std::getline(v6, line)) {
    const auto f = fields(line);
    unsigned long flags = 0;
    // An IPv6 destination is written as 32 hex digits without colons, which the prefix tests below
    // depend on.
    if (f.size() < 10 || f[0].size() != 32 || !parseHex(f[8], flags)) continue;
    const std::string& dest = f[0];
    // Link-local is fe80::/10: the first ten bits are fixed, so the third hex digit may be 8, 9, a
    // or b.
    const bool linkLocal = dest.compare(0, 3, "fe8") == 0 || dest.compare(0, 3, "fe9") == 0 ||
                           dest.compare(0, 3, "fea") == 0 || dest.compare(0, 3, "feb") == 0;
    const bool multicast = dest.compare(0, 2, "ff") == 0;
    if (f[9] != "lo" && usable(flags) && !linkLocal && !multicast) out.insert(f[9]);
  }
  return out;
}

std::set<std::string> DesktopReachability::upInterfaces() {
  std::set<std::string> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    // getifaddrs can list an interface without an address, and the family is read through that
    // pointer below.
    if (!a->ifa_name || !a->ifa_addr) continue;
    const unsigned flags = a->ifa_flags;
    if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0) continue;
    const int family = a->ifa_addr->sa_family;
    if (family == AF_INET) {
      out.insert(a->ifa_name);
    } else if (family == AF_INET6) {
      sockaddr_in6 sa6{};
      // Copied into a properly typed structure instead of reading the generic address through a
      // cast pointer.
      std::memcpy(&sa6, a->ifa_addr, sizeof sa6);
      const std::uint8_t* b = sa6.sin6_addr.s6_addr;
      // The mask keeps the top two bits, so second bytes 0x80 to 0xbf match, the same range as in
      // the route table.
      const bool linkLocal = b[0] == 0xfe && (b[1] & 0xc0) == 0x80;
      if (!linkLocal) out.insert(a->ifa_name);
    }
  }
  freeifaddrs(list);
  return out;
}

bool DesktopReachability::decide(const std::set<std::string>& up, const std::optional<std::set<std::string>>& routed) {
  // No tables at all falls back to the interfaces alone; an empty set means tables were read
  // without a usable route, and the answer is false.
  if (!routed) return !up.empty();
  for (const auto& name : up)
    if (routed->count(name)) return true;
  return false;
}

bool DesktopReachability::isReachable() {
  const auto v4 = readFile("/proc/net/route");
  const auto v6 = readFile("/proc/net/ipv6_route");
  std::optional<std::set<std::string>> routed;
  // One readable table is enough; the other then counts as having no routes.
  if (v4 || v6) routed = routedInterfaces(v4.value_or(""), v6.value_or(""));
  return decide(upInterfaces(), routed);
}

}  // namespace engine
