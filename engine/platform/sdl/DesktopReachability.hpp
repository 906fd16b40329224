#pragma once
// Network reachability on a Linux desktop: reachable when some interface other than the
// loopback is up and running with an address, and the kernel has a usable route through it
// (/proc/net/route for IPv4, /proc/net/ipv6_route for IPv6; link-local, multicast and reject
// routes do not count). Where the route tables cannot be read (another Unix), an interface
// that is up with an address is enough. Asked anew on every call.

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/platform/NetworkReachability.hpp"

namespace engine {

class DesktopReachability final : public NetworkReachability {
 public:
  bool isReachable() override;

  // The pieces, for tests: the interfaces with a usable route in the kernel's route tables
  // (the texts of /proc/net/route and /proc/net/ipv6_route; either may be empty),
  static std::set<std::string> routedInterfaces(std::string_view ipv4Routes, std::string_view ipv6Routes);
  // the interfaces that are up and running with an address, loopback left out (getifaddrs),
  static std::set<std::string> upInterfaces();
  // and the verdict: some up interface has a route; with no route tables, some interface is up.
  static bool decide(const std::set<std::string>& up, const std::optional<std::set<std::string>>& routed);
};

}  // namespace engine
