// The rewarded-video placement over an SDK that records its calls: the kinds of reward and
// where they go (the scene's GameplayController, found by name), each paid once and none by a
// forced video, the fall-backs, and the one instance across scenes.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AdsWorld.hpp"
#include "game/ads/IronInter.hpp"
#include "game/ads/IronRewarded.hpp"
#include "game/level/GameplayController.hpp"

using adstest::Calls;
using game::IronRewarded;

namespace {

// Plays the rewarded placement against an SDK that shows nothing: a test makes a request, raises
// the rewarded event by hand, then reads two counters that the level scene's operations increase.
// Entering a scene comes first, because the placement and the controller exist only once a scene
// has built them. The recorded SDK calls tell what a request asked for, the counters tell what a
// video paid. Taking the calls empties the record, so each check covers what happened since the
// last one.
class IronRewardedTest : public adstest::AdsWorld {
 protected:
  // The base set-up goes first, as it registers the components and creates the runtime's systems.
  // The scenes are only registered here; their objects are made when enter() loads one.
  void SetUp() override {
    AdsWorld::SetUp();
    auto& scenes = engine::SceneManager::get();
    // A level with its controller, and a menu without one; each brings a rewarded placement.
    scenes.registerScene("AdsLevel", [this] {
      place<IronRewarded>("Rewarded");
      controller = place<game::GameplayController>("GameplayController");
      // The level's reward operations, as the level-end actions give them.
      controller->defineOperation(IronRewarded::skipWallOperation, [this] { ++skips; });
      controller->defineOperation(IronRewarded::doubleOperation, [this] { ++doubles; });
    });
    scenes.registerScene("AdsMenu", [this] { place<IronRewarded>("Rewarded"); });
  }
  // Loads a scene and lets its components start.
  IronRewarded& enter(const char* scene) {
    engine::SceneManager::get().loadSceneNow(scene);
    rt.step();
    // After a second scene load this is still the placement of the first scene, so the reference
    // returned need not be the one this load created.
    IronRewarded* live = IronRewarded::Instance();
    EXPECT_NE(live, nullptr);
    return *live;
  }
  // Raises the rewarded event alone, with no opened or closed event around it. It does not depend
  // on a show, so a test can raise it twice for one video.
  void watchToTheEnd() { sdk->onRewardedVideoRewarded.raise(engine::AdPlacementInfo{}); }

  game::GameplayController* controller = nullptr;
  int skips = 0;
  int doubles = 0;
};

TEST_F(IronRewardedTest, SkipWallAndDubbleReachTheScenesGameplayController) {
  IronRewarded& r = enter("AdsLevel");
  // Drops the initialisation calls made at the placement's start, so that the next check sees the
  // request alone.
  sdk->take();
  sdk->rewardedAvailable = true;
  r.SkipWall();
  EXPECT_EQ(sdk->take(), Calls{"showRewardedVideo"});
  EXPECT_EQ(skips, 0) << "nothing before the video has earned it";
  watchToTheEnd();
  EXPECT_EQ(skips, 1);
  EXPECT_EQ(doubles, 0);
  r.Dubble();
  watchToTheEnd();
  EXPECT_EQ(skips, 1);
  EXPECT_EQ(doubles, 1);
}

// What each video pays, one after another: a kind is paid by the video that earns it and used
// up there; a video of no kind of its own (the next button's forced one, ShowRewarded) pays
// nothing, whatever was bought before it.
TEST_F(IronRewardedTest, ABoughtRewardIsPaidOnceAndAVideoOfNoKindPaysNothing) {
  const struct Case {
    const char* what;
    std::function<void(IronRewarded&)> steps;
    int skips;
    int doubles;
  } cases[] = {
      {"double reward watched, then the forced video",
       [this](IronRewarded& r) {
         r.Dubble();
         watchToTheEnd();
         r.ShowVideoAd();
         watchToTheEnd();
       },
       0, 1},
      {"skip watched, then the forced video",
       [this](IronRewarded& r) {
         r.SkipWall();
         watchToTheEnd();
         r.ShowVideoAd();
         watchToTheEnd();
       },
       1, 0},
      {"double reward watched, then a video of no kind from a scene binding",
       [this](IronRewarded& r) {
         r.Dubble();
         watchToTheEnd();
         r.ShowRewarded();
         watchToTheEnd();
       },
       0, 1},
      {"one video that says twice it has earned its reward",
       [this](IronRewarded& r) {
         // The first event pays and uses up the kind; the second finds none left, so doubles ends
         // at 1 and not 2.
         r.Dubble();
         watchToTheEnd();
         watchToTheEnd();
       },
       0, 1},
      {"a skip bought with no video to play, then the forced video",
       [this](IronRewarded& r) {
         // The request finds no video, so its kind must not wait for a later one: if it stayed
         // set, the forced video would pay the skip and the row would give 1, 0.
         sdk->rewardedAvailable = false;
         r.SkipWall();
         sdk->rewardedAvailable = true;
         r.ShowVideoAd();
         watchToTheEnd();
       },
       0, 0},
      {"the forced video between two bought ones",
       [this](IronRewarded& r) {
         // Three rewarded events but two payments: the skip, nothing for the forced video, then
         // the double.
         r.SkipWall();
         watchToTheEnd();
         r.ShowVideoAd();
         watchToTheEnd();
         r.Dubble();
         watchToTheEnd();
       },
       1, 1},
  };
  IronRewarded& r = enter("AdsLevel");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The counters and the availability start afresh for each row, but the placement is the same
    // object throughout. A kind left over from one row would therefore be paid in the next.
    skips = doubles = 0;
    sdk->rewardedAvailable = true;
    c.steps(r);
    EXPECT_EQ(skips, c.skips);
    EXPECT_EQ(doubles, c.doubles);
  }
}

TEST_F(IronRewardedTest, AForcedVideoWithNoKindEverSetGrantsNothing) {
  IronRewarded& r = enter("AdsLevel");
  sdk->rewardedAvailable = true;
  r.ShowVideoAd();
  watchToTheEnd();
  // Both counters only go up, so a sum of zero means that neither reward was paid.
  EXPECT_EQ(skips + doubles, 0);
}

// The text handed to ShowVideoAds and the payments expected from the one video that follows.
struct KindCase {
  const char* kind;
  int skips;
  int doubles;
};

class RewardKinds : public IronRewardedTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(RewardKinds, OnlyTheExactKnownKindsGrant) {
  IronRewarded& r = enter("AdsLevel");
  sdk->rewardedAvailable = true;
  r.ShowVideoAds(GetParam().kind);
  watchToTheEnd();
  EXPECT_EQ(skips, GetParam().skips);
  EXPECT_EQ(doubles, GetParam().doubles);
}

// The match is on the whole text: another case, the spelling "Double" or a trailing space gives a
// kind that pays nothing, as does the empty text.
INSTANTIATE_TEST_SUITE_P(Cases, RewardKinds,
                         ::testing::Values(KindCase{"SkipWall", 1, 0}, KindCase{"Dubble", 0, 1},
                                           KindCase{"skipwall", 0, 0}, KindCase{"Double", 0, 0},
                                           KindCase{"Dubble ", 0, 0}, KindCase{"", 0, 0}));

TEST_F(IronRewardedTest, ARewardWithNoGameplaySceneLoadedIsDropped) {
  IronRewarded& r = enter("AdsMenu");
  sdk->rewardedAvailable = true;
  r.SkipWall();
  watchToTheEnd();
  EXPECT_EQ(skips, 0);
  // The counter would also be zero if the event had never been handled; the log line shows that it
  // arrived and found no controller.
  EXPECT_TRUE(log.contains("\"SkipWall\" reward arrived with no level in the scene; dropped"));
}

TEST_F(IronRewardedTest, NoVideoAvailableShowsNothingAndInitialisesAgainAndALaterRequestCanSucceed) {
  IronRewarded& r = enter("AdsLevel");
  EXPECT_EQ(sdk->take(), (Calls{"init(rewardedvideo)", "debug(on)"})) << "its start";
  r.SkipWall();
  // With no video to show, the request initialises again in place of showing, and its reward is
  // not kept for later.
  EXPECT_EQ(sdk->take(), (Calls{"init(rewardedvideo)", "debug(on)"}));
  EXPECT_EQ(skips, 0);
  sdk->rewardedAvailable = true;
  r.SkipWall();
  EXPECT_EQ(sdk->take(), Calls{"showRewardedVideo"});
  watchToTheEnd();
  // Initialisation has run twice by now. A reward handler added each time would pay twice and make
  // this 2.
  EXPECT_EQ(skips, 1) << "one reward however often it initialised";
}

TEST_F(IronRewardedTest, ShowRewardedFallsBackToTheInterstitialPlacement) {
  IronRewarded& r = enter("AdsLevel");
  place<game::IronInter>("Inter");
  rt.step();
  sdk->take();
  sdk->interstitialReady = true;
  r.ShowRewarded();
  // The interstitial is shown first, and the rewarded unit is then initialised again so that a
  // later request may find a video.
  EXPECT_EQ(sdk->take(), (Calls{"showInterstitial", "init(rewardedvideo)", "debug(on)"}));
  sdk->rewardedAvailable = true;
  r.ShowRewarded();
  EXPECT_EQ(sdk->take(), Calls{"showRewardedVideo"});
  // This request goes straight to the interstitial, even though a rewarded video is available.
  r.ShowInterstial();
  EXPECT_EQ(sdk->take(), Calls{"showInterstitial"});
}

TEST_F(IronRewardedTest, ASecondInstanceInANewSceneIsDestroyedOnWakingAndRequestsKeepReachingTheFirst) {
  IronRewarded& first = enter("AdsMenu");
  engine::GameObject* firstObject = &first.gameObject();
  enter("AdsLevel");
  rt.step();
  EXPECT_EQ(IronRewarded::Instance(), &first);
  EXPECT_EQ(engine::SceneManager::get().findObjectsOfType<IronRewarded>().size(), 1u) << "the newcomer is gone";
  EXPECT_FALSE(firstObject->destroyed());
  sdk->rewardedAvailable = true;
  engine::findObjectOfType<IronRewarded>()->SkipWall();
  EXPECT_EQ(first.RewardType, "SkipWall");
  watchToTheEnd();
  // The surviving placement came from the menu, which has no controller, yet its reward reaches
  // the level's one. The controller is thus not fixed when the placement starts.
  EXPECT_EQ(skips, 1) << "the reward is handled once, by the first";
}

}  // namespace
