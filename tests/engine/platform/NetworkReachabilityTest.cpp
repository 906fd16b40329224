// Network reachability on the desktop: which interfaces the kernel's route tables give a
// usable route, the verdict from them and the interfaces that are up, and the installed
// implementation's answer.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/platform/NetworkReachability.hpp"
#include "engine/platform/OfflineReachability.hpp"
#include "engine/platform/sdl/DesktopReachability.hpp"

using engine::DesktopReachability;
using Names = std::set<std::string>;

namespace {

// /proc/net/route of a laptop on Wi-Fi with a docker bridge that is down (no RTF_UP) and a
// reject route.
const char* kIpv4 =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
    "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
    "wlan0\t0001A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n"
    "docker0\t000011AC\t00000000\t0000\t0\t0\t0\t0000FFFF\t0\t0\t0\n"
    "tun0\t0000000A\t00000000\t0201\t0\t0\t0\t000000FF\t0\t0\t0\n"
    "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n";

// /proc/net/ipv6_route: a global route on eth1, only link-local and multicast on eth2.
const char* kIpv6 =
    "fd000000000000000000000000000000 40 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000001 00000000 00000001     eth1\n"
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000002 00000000 00000001     eth2\n"
    "ff000000000000000000000000000000 08 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000003 00000000 00000001     eth2\n"
    "00000000000000000000000000000001 80 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000000 00000002 00000000 80200001       lo\n"
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       eth3\n";

TEST(DesktopReachability, RoutedInterfacesAreThoseWithAnUpRouteThatIsNotLoopbackRejectOrLinkLocal) {
  EXPECT_EQ(DesktopReachability::routedInterfaces(kIpv4, ""), (Names{"wlan0"}));
  EXPECT_EQ(DesktopReachability::routedInterfaces("", kIpv6), (Names{"eth1"}));
  EXPECT_EQ(DesktopReachability::routedInterfaces(kIpv4, kIpv6), (Names{"wlan0", "eth1"}));
  EXPECT_EQ(DesktopReachability::routedInterfaces("", ""), Names{});
  // A header alone, and lines that do not read, give nothing.
  EXPECT_EQ(DesktopReachability::routedInterfaces("Iface\tDestination\tGateway\tFlags\n", "garbage line\n"), Names{});
  EXPECT_EQ(DesktopReachability::routedInterfaces("Iface Destination Gateway Flags\neth0 00000000 0 zz\n", ""),
            Names{});
}

struct VerdictCase {
  const char* name;
  Names up;
  std::optional<Names> routed;
  bool reachable;
};

class ReachabilityVerdict : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(ReachabilityVerdict, SomeUpInterfaceHasARoute) {
  const VerdictCase& c = GetParam();
  EXPECT_EQ(DesktopReachability::decide(c.up, c.routed), c.reachable);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReachabilityVerdict,
                         ::testing::Values(VerdictCase{"upWithRoute", {"wlan0"}, Names{"wlan0"}, true},
                                           VerdictCase{"upWithoutRoute", {"eth0"}, Names{"wlan0"}, false},
                                           VerdictCase{"routeButDown", {}, Names{"wlan0"}, false},
                                           VerdictCase{"oneOfSeveral", {"eth0", "wlan0"}, Names{"wlan0", "tun0"}, true},
                                           VerdictCase{"nothing", {}, Names{}, false},
                                           VerdictCase{"noRouteTablesButUp", {"en0"}, std::nullopt, true},
                                           VerdictCase{"noRouteTablesNothingUp", {}, std::nullopt, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DesktopReachability, UpInterfacesLeaveTheLoopbackOut) {
  for (const auto& name : DesktopReachability::upInterfaces()) EXPECT_NE(name, "lo");
}

class FixedReachability final : public engine::NetworkReachability {
 public:
  explicit FixedReachability(bool r) : r_(r) {}
  bool isReachable() override { return r_; }

 private:
  bool r_;
};

TEST(NetworkReachability, TheInstalledImplementationAnswersAndNoneMeansOffline) {
  engine::NetworkReachability::install(nullptr);
  EXPECT_FALSE(engine::NetworkReachability::reachable());
  engine::NetworkReachability::install(std::make_shared<FixedReachability>(true));
  EXPECT_TRUE(engine::NetworkReachability::reachable());
  engine::NetworkReachability::install(std::make_shared<engine::OfflineReachability>());
  EXPECT_FALSE(engine::NetworkReachability::reachable());
  engine::NetworkReachability::install(nullptr);
}

}  // namespace
