// The three placements over the simulated network, as the game runs them: the events of a
// show that succeeds, one that fails and a close, and what each placement does next.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdCard.hpp"
#include "engine/ads/AdsSystem.hpp"
#include "engine/ads/BannerStrip.hpp"
#include "engine/ads/SimulatedAdNetwork.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RoutineSystem.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/platform/NetworkReachability.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/ads/IronBanner.hpp"
#include "game/ads/IronInter.hpp"
#include "game/ads/IronRewarded.hpp"
#include "game/level/GameplayController.hpp"
#include "game/scenes/GameComponents.hpp"
#include "support/AdEventLog.hpp"
#include "support/TestRuntime.hpp"

using Strings = std::vector<std::string>;

namespace {

// Runs the interstitial, rewarded and banner placements against a simulated network that takes
// time to load and play, with reachability held on. A test calls start(), creates a placement,
// lets time run and compares the events taken with the exact sequence expected. Taking the events
// empties their log, so each check covers the stretch since the last. Waits slightly over a whole
// second count let a load, a closing delay or a video finish before the check.
class Online final : public engine::NetworkReachability {
 public:
  bool isReachable() override { return true; }
};

class OverTheNetwork : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::open(dir.path() / "prefs.db");
    game::registerGameComponents();
    engine::NetworkReachability::install(std::make_shared<Online>());
  }
  // Each test calls this first: the network pointer and the event log are null until then. It is
  // apart from SetUp so that a test can choose the fill, and the fixed seed keeps the network's
  // choices the same from run to run.
  void start(engine::AdFill fill = engine::AdFill::Always) {
    rt.addSystem(std::make_unique<engine::ScriptedInput>());
    rt.addSystem(std::make_unique<engine::RoutineSystem>());
    rt.addSystem(engine::UiSystem::headless());
    engine::SimulatedAdNetwork::Options o;
    o.seed = 4;
    o.fill = fill;
    auto sdk = std::make_unique<engine::SimulatedAdNetwork>(o);
    // The pointer is taken before the move; from then on the ads system owns the network.
    net = sdk.get();
    rt.addSystem(std::make_unique<engine::AdsSystem>(std::move(sdk)));
    rt.step();
    engine::Screen::setSize(1080, 1920);
    events = std::make_unique<testsupport::AdEventLog>(*net);
  }
  void TearDown() override {
    // The event log was built on the network, so it is released while the network still exists.
    events.reset();
    engine::SceneManager::get().reset();
    engine::NetworkReachability::install(nullptr);
    engine::Prefs::close();
  }
  // The card can be closed only after a delay, so callers let time run first. A failed ASSERT here
  // leaves this helper, not the test that called it.
  void close() {
    ASSERT_NE(net->card(), nullptr);
    ASSERT_TRUE(net->card()->closable());
    net->card()->closeButton()->click();
    rt.step();
  }

  testsupport::TempDir dir;
  engine::Runtime rt;
  engine::SimulatedAdNetwork* net = nullptr;
  std::unique_ptr<testsupport::AdEventLog> events;
  engine::LogCapture log;
};

TEST_F(OverTheNetwork, AnInterstitialShownClosedAndTheNextOneLoading) {
  start();
  auto* inter = engine::GameObject::create("Ads")->addComponent<game::IronInter>();
  rt.step();
  EXPECT_TRUE(net->interstitialLoading()) << "its start asks for one";
  rt.runFor(4.1);
  events->take();
  inter->ShowInst();
  rt.step();
  EXPECT_EQ(events->take(), (Strings{"int.opened", "int.showSucceeded"}));
  EXPECT_FALSE(net->interstitialLoading()) << "no load while it shows";
  rt.runFor(5.1);
  close();
  EXPECT_EQ(events->take(), Strings{"int.closed"});
  EXPECT_TRUE(net->interstitialLoading()) << "the close asks for the next";
}

TEST_F(OverTheNetwork, AFailedInterstitialLoadIsAskedForAgainAtOnce) {
  // A network without fill: every load fails and the placement asks again, a load at a time.
  start(engine::AdFill::Never);
  engine::GameObject::create("Ads")->addComponent<game::IronInter>();
  rt.step();
  int failures = 0;
  for (int f = 0; f < 60 * 20; ++f) {
    rt.step();
    for (const auto& e : events->take()) {
      // Keeps the interstitial's events, those that begin with "int.", and passes over those of
      // other ad kinds.
      if (e.rfind("int.", 0) != 0) continue;
      EXPECT_EQ(e, "int.loadFailed(1)");
      ++failures;
      EXPECT_TRUE(net->interstitialLoading()) << "asked again in the frame of the failure";
    }
  }
  // Over 1200 steps, 5 to 10 failures mean some 120 to 240 steps for each load. A retry that
  // failed at once would go far past the upper bound.
  EXPECT_GE(failures, 5);
  EXPECT_LE(failures, 10) << "each load takes its time";
}

TEST_F(OverTheNetwork, ARewardedVideoWatchedToItsEndPaysOnceAndOneClosedEarlyPaysNothing) {
  start();
  auto* controller = engine::GameObject::create("GameplayController")->addComponent<game::GameplayController>();
  int skips = 0;
  controller->defineOperation(game::IronRewarded::skipWallOperation, [&] { ++skips; });
  auto* rewarded = engine::GameObject::create("IronRewarded")->addComponent<game::IronRewarded>();
  rt.runFor(4.1);
  events->take();

  rewarded->SkipWall();
  rt.runFor(15.1);
  // The show uses up the loaded video, so availability drops before the card opens. The reward
  // comes at the video's end, before the close.
  EXPECT_EQ(events->take(), (Strings{"rv.available(false)", "rv.opened", "rv.started", "rv.ended", "rv.rewarded"}));
  EXPECT_EQ(skips, 1);
  close();
  EXPECT_EQ(events->take(), Strings{"rv.closed"});

  // Gives the next video time to load; its events are dropped before the second show.
  rt.runFor(4.1);
  events->take();
  rewarded->SkipWall();
  rt.runFor(3.0);
  net->card()->skipButton()->click();
  // Runs well past the length of the video, so a reward still arriving after the early close would
  // be counted.
  rt.runFor(20.0);
  const Strings early = events->take();
  // The long wait can also bring events of the next load, so only the first four are compared.
  EXPECT_EQ(Strings(early.begin(), early.begin() + 4),
            (Strings{"rv.available(false)", "rv.opened", "rv.started", "rv.closed"}));
  EXPECT_EQ(skips, 1) << "nothing for a video closed before its end";

  // A show that fails (another advert covers the screen) pays nothing either.
  rt.runFor(4.1);
  // This test has no interstitial placement, so it initialises and loads the unit itself to get a
  // card that covers the screen.
  net->init("0f3a9c21", {engine::AdsSdk::interstitialUnit});
  net->loadInterstitial();
  rt.runFor(4.1);
  net->showInterstitial();
  rt.step();
  events->take();
  net->showRewardedVideo();
  rt.runFor(20.0);
  // The failure is the sole event: nothing opens, and no reward follows in the twenty seconds
  // after it.
  EXPECT_EQ(events->take(), Strings{"rv.showFailed(5)"});
  EXPECT_EQ(skips, 1);
}

TEST_F(OverTheNetwork, TheBannerRoutineShowsTheStripOnceItHasLoaded) {
  start();
  auto* banner = engine::GameObject::create("Ads")->addComponent<game::IronBanner>();
  banner->ShowBanner();
  // The load is under way as soon as ShowBanner returns, before any further step.
  EXPECT_TRUE(net->bannerLoading());
  rt.runFor(4.1);
  EXPECT_EQ(events->take(), Strings{"banner.loaded"});
  ASSERT_NE(net->banner(), nullptr);
  EXPECT_TRUE(net->banner()->visible());
  // Hiding takes effect within the call, so no step is needed before the check.
  banner->HIdeBanner();
  EXPECT_FALSE(net->banner()->visible());
}

}  // namespace
