// The banner placement over an SDK that records its calls: what waking asks, the banner
// routine online and offline, and hiding from the level-complete screen.

#include <gtest/gtest.h>

#include "AdsWorld.hpp"
#include "game/ads/IronBanner.hpp"
#include "game/ui/UILevelCompleted.hpp"

using adstest::Calls;
using game::IronBanner;

namespace {

// Drives an IronBanner through its calls and compares the exact, ordered requests that reach the
// recording SDK. Waking the component already makes calls, so tests interested in later requests
// first empty the record with sdk->take(), which returns the calls and clears them. Time passes
// through rt.runFor, and the reachability switch decides whether ShowBanner requests a banner or
// logs an error.
class IronBannerTest : public adstest::AdsWorld {
 protected:
  void TearDown() override {
    // The hook is static and is set once a banner has woken, so it is cleared here to keep it from
    // carrying over into the next test.
    game::UILevelCompleted::hideBannerHook = nullptr;
    AdsWorld::TearDown();
  }
};

TEST_F(IronBannerTest, WakingInitialisesTheBannerUnitAndRequestsNoBanner) {
  place<IronBanner>("Ads");
  rt.runFor(5.0);
  EXPECT_EQ(sdk->take(), (Calls{"init(banner)", "debug(on)"}));
}

TEST_F(IronBannerTest, ShowBannerRequestsOneAtOnceAndDisplaysIt08sLater) {
  IronBanner* banner = place<IronBanner>("Ads");
  sdk->take();
  banner->ShowBanner();
  EXPECT_EQ(sdk->take(), Calls{"loadBanner(standard,bottom)"});
  // 0.75 s falls just short of the 0.8 s delay; the next 0.1 s brings the total to 0.85 s, just
  // past it.
  rt.runFor(0.75);
  EXPECT_TRUE(sdk->take().empty());
  rt.runFor(0.1);
  EXPECT_EQ(sdk->take(), Calls{"displayBanner"});
  rt.runFor(5.0);
  EXPECT_TRUE(sdk->take().empty()) << "it displays once and ends";
}

TEST_F(IronBannerTest, OfflineItLogsOnceRequestsNothingAndDoesNotRetryUntilStartedAgain) {
  IronBanner* banner = place<IronBanner>("Ads");
  sdk->take();
  reachability->online = false;
  banner->ShowBanner();
  EXPECT_EQ(log.count("Error. Check internet connection!"), 1u);
  rt.runFor(2.0);
  reachability->online = true;  // the network comes back: nothing asks again by itself
  rt.runFor(10.0);
  EXPECT_TRUE(sdk->take().empty());
  EXPECT_EQ(log.count("Error. Check internet connection!"), 1u);
  banner->ShowBanner();
  EXPECT_EQ(sdk->take(), Calls{"loadBanner(standard,bottom)"});
}

TEST_F(IronBannerTest, TheRoutineEndsWithItsComponent) {
  IronBanner* banner = place<IronBanner>("Ads");
  banner->ShowBanner();
  sdk->take();
  // Stops halfway through the 0.8 s wait, so the display is still pending when the object is
  // destroyed.
  rt.runFor(0.4);
  engine::destroy(&banner->gameObject());
  rt.runFor(2.0);
  EXPECT_TRUE(sdk->take().empty()) << "no display after the placement went";
}

TEST_F(IronBannerTest, HideAndDestroyAndTheLevelCompleteScreenHidesIt) {
  IronBanner* banner = place<IronBanner>("Ads");
  sdk->take();
  banner->HIdeBanner();
  banner->DestroyBanner();
  EXPECT_EQ(sdk->take(), (Calls{"hideBanner", "destroyBanner"}));
  ASSERT_TRUE(game::UILevelCompleted::hideBannerHook);
  game::UILevelCompleted::hideBannerHook();
  EXPECT_EQ(sdk->take(), Calls{"hideBanner"});
}

}  // namespace
