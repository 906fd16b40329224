// The level's rewards and the way out of it, on a level controller with no house over an SDK
// that records its calls: the next button's advert count across reloads, the level reward
// with and without network, the double reward, the faded reload and the home button.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Text.hpp"
#include "game/ads/AdsWorld.hpp"
#include "game/ads/IronBanner.hpp"
#include "game/ads/IronInter.hpp"
#include "game/ads/IronRewarded.hpp"
#include "game/level/GameplayController.hpp"
#include "game/rewards/coin_manager.hpp"
#include "game/state/Fader.hpp"

using adstest::Calls;
using game::GameplayController;

namespace {

// True if the exact call was recorded at least once; order and repeats do not matter.
bool has(const Calls& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The scene callbacks build a fresh level on every load, so state that must survive a reload has
// to come from the preferences or from statics.
class LevelRewards : public adstest::AdsWorld {
 protected:
  void SetUp() override {
    AdsWorld::SetUp();
    auto& scenes = engine::SceneManager::get();
    // The gameplay scene's placements and its controller with a coin label, but no house.
    scenes.registerScene("GameplayScene", [this] {
      ++levelLoads;
      place<game::IronRewarded>("Rewarded");
      place<game::IronInter>("Inter");
      place<game::IronBanner>("Banner");
      // Overwritten by each load, so after a fade the tests talk to the new level's controller.
      controller = place<GameplayController>("GameplayController");
      controller->Cointext = place<engine::Text>("Coins");
    });
    scenes.registerScene("mainmenu", [this] { ++menuLoads; });
    // With both adverts ready, a show call missing from the record cannot be put down to an advert
    // that was not loaded.
    sdk->interstitialReady = true;
    sdk->rewardedAvailable = true;
  }
  void TearDown() override {
    // The balance is static and would otherwise carry over into the next test.
    game::coin_manager::coin = 0.0f;
    AdsWorld::TearDown();
  }
  // Preferences must be set before this call, because the level reads the advert count and the
  // balance as it starts. The calls made during the start are dropped, so a test sees only what
  // its own presses cause.
  void enterLevel() {
    engine::SceneManager::get().loadSceneNow("GameplayScene");
    rt.step();
    sdk->take();
  }
  // Runs the frames of the fade until the scene has been loaded again and the fader is gone.
  void fadeToTheNextLevel() {
    const int before = levelLoads;
    // Waits for both the reload and the end of the fader. The limit of 240 frames turns a fade
    // that never ends into a failed assertion instead of an endless loop.
    for (int f = 0; f < 240 && (levelLoads == before || engine::findObjectOfType<game::Fader>()); ++f) rt.step();
    ASSERT_EQ(levelLoads, before + 1);
    rt.step();
    sdk->take();
  }
  // Runs an operation by its name; one the controller does not know fails the test.
  void press(const char* operation) { ASSERT_TRUE(controller->callOperation(operation)); }

  GameplayController* controller = nullptr;
  int levelLoads = 0;
  int menuLoads = 0;
};

TEST_F(LevelRewards, EveryEighthNextPressShowsAVideoAndTheOthersAnInterstitialAcrossReloads) {
  // From 6, the first press stores 7 and shows an interstitial; the second would reach 8, so it
  // shows the video and stores 0; the third starts again at 1.
  engine::Prefs::setInt("Adcount", 6);
  enterLevel();
  EXPECT_EQ(controller->adcount, 6);
  press("didSelectLevelCompletedNext");
  EXPECT_EQ(engine::Prefs::getInt("Adcount", -1), 7);
  Calls calls = sdk->take();
  EXPECT_TRUE(has(calls, "showInterstitial"));
  EXPECT_FALSE(has(calls, "showRewardedVideo"));

  fadeToTheNextLevel();
  EXPECT_EQ(controller->adcount, 7) << "the count is read back by the new level";
  press("didSelectLevelCompletedNext");
  EXPECT_EQ(engine::Prefs::getInt("Adcount", -1), 0);
  EXPECT_EQ(controller->adcount, 0);
  calls = sdk->take();
  EXPECT_TRUE(has(calls, "showRewardedVideo"));
  EXPECT_FALSE(has(calls, "showInterstitial"));

  fadeToTheNextLevel();
  press("didSelectLevelCompletedNext");
  EXPECT_EQ(engine::Prefs::getInt("Adcount", -1), 1);
  EXPECT_TRUE(has(sdk->take(), "showInterstitial"));
}

// The eighth press's video is the game's, not a reward: after a watched double reward it pays
// nothing, however late it ends, and the level it ends over is not loaded again.
TEST_F(LevelRewards, TheEighthPressVideoPaysNoLeftoverReward) {
  engine::Prefs::setInt("Adcount", 7);
  engine::Prefs::setFloat("Coin", 1.0f);
  enterLevel();
  press("DubbleVideo");
  EXPECT_TRUE(has(sdk->take(), "showRewardedVideo"));
  sdk->onRewardedVideoRewarded.raise(engine::AdPlacementInfo{});
  EXPECT_EQ(game::coin_manager::label(), "1.08");
  fadeToTheNextLevel();
  ASSERT_EQ(levelLoads, 2);
  EXPECT_EQ(controller->adcount, 7) << "the double reward counts no press";

  press("didSelectLevelCompletedNext");
  EXPECT_TRUE(has(sdk->take(), "showRewardedVideo"));
  EXPECT_EQ(game::coin_manager::label(), "1.12");
  fadeToTheNextLevel();
  // The video plays over the fade and ends on the new level.
  sdk->onRewardedVideoRewarded.raise(engine::AdPlacementInfo{});
  rt.step();
  EXPECT_EQ(game::coin_manager::label(), "1.12");
  EXPECT_EQ(controller->Cointext->text, "1.12");
  EXPECT_EQ(engine::findObjectOfType<game::Fader>(), nullptr) << "the new level is being left again";
  rt.step(240);
  EXPECT_EQ(levelLoads, 3);
}

TEST_F(LevelRewards, TheLevelRewardNeedsTheNetworkAndTheDoubleRewardDoesNot) {
  // From 1.00 the level reward adds 0.04 and the double reward 0.08. Going next offline pays
  // nothing, yet it still advances the count and asks for the interstitial.
  const struct Case {
    const char* what;
    bool online;
    const char* operation;
    const char* label;
    int adcount;
    bool interstitial;
    std::size_t logged;  // the banner says it once itself when offline
  } cases[] = {
      {"next online", true, "didSelectLevelCompletedNext", "1.04", 1, true, 0},
      {"next offline", false, "didSelectLevelCompletedNext", "1.00", 1, true, 2},
      {"double online", true, "dubbleCollect", "1.08", 0, false, 0},
      {"double offline", false, "dubbleCollect", "1.08", 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set again for each case, since the case before has stored its own count and balance.
    engine::Prefs::setInt("Adcount", 0);
    engine::Prefs::setFloat("Coin", 1.0f);
    enterLevel();
    ASSERT_EQ(controller->Cointext->text, "1.00") << "the stored balance shows at the start";
    // The network is cut only after the level has started, and the log is captured from here, so
    // the count covers the press alone.
    reachability->online = c.online;
    engine::LogCapture seen;
    press(c.operation);
    EXPECT_EQ(controller->Cointext->text, c.label);
    EXPECT_EQ(game::coin_manager::label(), c.label);
    EXPECT_NEAR(engine::Prefs::getFloat("Coin", 0.0f), std::stof(c.label), 1e-5);
    EXPECT_EQ(engine::Prefs::getInt("Adcount", -1), c.adcount);
    const Calls calls = sdk->take();
    EXPECT_EQ(has(calls, "showInterstitial"), c.interstitial);
    EXPECT_EQ(seen.count("Error. Check internet connection!"), c.logged);
    // Restored before the reload, so the next case also enters its level online.
    reachability->online = true;
    fadeToTheNextLevel();
  }
}

TEST_F(LevelRewards, TheNextLevelComesThroughTheFader) {
  engine::Prefs::setFloat("Coin", 2.0f);
  enterLevel();
  press("didSelectLevelCompletedNext");
  game::Fader* fader = engine::findObjectOfType<game::Fader>();
  ASSERT_NE(fader, nullptr) << "no reload at once: the fader does it";
  EXPECT_EQ(levelLoads, 1);
  EXPECT_FLOAT_EQ(fader->fadeDamp, 3.25f);
  EXPECT_EQ(fader->fadeScene, "GameplayScene");
  EXPECT_FLOAT_EQ(fader->fadeColor.r, 0.05f);
  EXPECT_FLOAT_EQ(fader->fadeColor.g, 0.05f);
  EXPECT_FLOAT_EQ(fader->fadeColor.b, 0.05f);
  EXPECT_FLOAT_EQ(fader->fadeColor.a, 1.0f);
  fadeToTheNextLevel();
  EXPECT_EQ(levelLoads, 2);
}

// Once the level is being left, the next button and a double reward pay nothing more: pressed
// again in the same frame and in every frame of the fade up to the reload, whichever came
// first, the balance grows by the one reward, the press is counted once and the level loads
// once.
TEST_F(LevelRewards, PressesWhileTheLevelIsLeftPayNothingMore) {
  const struct Case {
    const char* first;
    const char* again;
    const char* balance;
    int adcount;
  } cases[] = {
      {"didSelectLevelCompletedNext", "didSelectLevelCompletedNext", "2.04", 1},
      {"didSelectLevelCompletedNext", "dubbleCollect", "2.04", 1},
      {"dubbleCollect", "dubbleCollect", "2.08", 0},
      {"dubbleCollect", "didSelectLevelCompletedNext", "2.08", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + ", then " + c.again);
    engine::Prefs::setFloat("Coin", 2.0f);
    engine::Prefs::setInt("Adcount", 0);
    enterLevel();
    const int loads = levelLoads;
    press(c.first);
    int frames = 0, paidAgainAt = -1;
    for (; frames < 240 && levelLoads == loads; ++frames) {
      press(c.again);
      const bool asPaid = game::coin_manager::label() == c.balance && engine::Prefs::getInt("Adcount", -1) == c.adcount;
      if (!asPaid && paidAgainAt < 0) paidAgainAt = frames;
      rt.step();
    }
    EXPECT_EQ(paidAgainAt, -1) << "paid or counted again in frame " << paidAgainAt << " of the fade";
    EXPECT_EQ(game::coin_manager::label(), c.balance);
    EXPECT_EQ(engine::Prefs::getInt("Adcount", -1), c.adcount);
    EXPECT_GT(frames, 2) << "the fade is over before it could be pressed again";
    ASSERT_EQ(levelLoads, loads + 1);
    rt.step(240);
    EXPECT_EQ(levelLoads, loads + 1) << "loaded again";
    EXPECT_EQ(controller->Cointext->text, c.balance);
  }
}

TEST_F(LevelRewards, TheLevelButtonsReachThePlacements) {
  enterLevel();
  const struct Case {
    const char* operation;
    Calls expected;
  } cases[] = {
      {"DubbleVideo", {"showRewardedVideo"}},
      {"SkipWallVideo", {"showRewardedVideo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    press(c.operation);
    // Compares the whole record, so any further SDK call would fail too.
    EXPECT_EQ(sdk->take(), c.expected);
  }
  // Both buttons make the same SDK call; the reward type tells them apart, and SkipWallVideo was
  // pressed last.
  EXPECT_EQ(game::IronRewarded::Instance()->RewardType, "SkipWall");
}

TEST_F(LevelRewards, HomeLoadsTheMainMenuWithoutAFadeHidesTheBannerAndAsksForAnInterstitial) {
  enterLevel();
  press("home");
  EXPECT_EQ(engine::findObjectOfType<game::Fader>(), nullptr);
  const Calls calls = sdk->take();
  EXPECT_TRUE(has(calls, "hideBanner"));
  EXPECT_TRUE(has(calls, "showInterstitial"));
  // The menu need not load within the press itself, so a few frames are allowed for it.
  for (int f = 0; f < 10 && menuLoads == 0; ++f) rt.step();
  EXPECT_EQ(menuLoads, 1);
}

TEST_F(LevelRewards, TestshowPrintsTheBalanceWithoutFixedDecimals) {
  // A balance with one decimal separates the two formats: the start shows 1.50, testshow 1.5.
  engine::Prefs::setFloat("Coin", 1.5f);
  enterLevel();
  EXPECT_EQ(controller->Cointext->text, "1.50");
  press("testshow");
  EXPECT_EQ(controller->Cointext->text, "1.5");
}

}  // namespace
