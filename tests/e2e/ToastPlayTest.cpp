// The buttons that ask for a rewarded video never fail silently: with no video to show, or no
// network, the player is told why in the toast, which fades away; the request still goes to
// the placement as always. The next button offline says that the level paid nothing.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "GameplayHarness.hpp"
#include "engine/ads/SimulatedAdNetwork.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/IronRewarded.hpp"
#include "game/rewards/coin_manager.hpp"
#include "game/state/Fader.hpp"
#include "game/ui/LevelScreens.hpp"
#include "game/ui/Toast.hpp"
#include "game/ui/UIGameplay.hpp"
#include "game/ui/UILevelCompleted.hpp"

using e2e::centreOf;
using e2e::Game;
using e2e::network;

namespace {

class ToastPlay : public e2e::PlayTest {};

// The toast as the player sees it: its words, and how opaque it is now.
struct Seen {
  std::string text;
  float alpha = 0.0f;
};
Seen toastSeen() {
  game::Toast* t = game::Toast::current();
  if (!t || !t->gameObject().activeInHierarchy()) return {};
  auto* group = t->gameObject().getComponent<engine::CanvasGroup>();
  return {t->label ? t->label->text : "", group ? group->alpha : -1.0f};
}

// Shown at once, fully there a moment later, still there 2 s on, gone within 3.5 s.
void expectFadesAway(Game& g, const std::string& text) {
  g.step();
  EXPECT_EQ(toastSeen().text, text);
  g.seconds(0.3);
  EXPECT_FLOAT_EQ(toastSeen().alpha, 1.0f);
  g.seconds(2.0);
  EXPECT_EQ(toastSeen().text, text);
  EXPECT_GT(toastSeen().alpha, 0.5f) << "still there to be read";
  g.seconds(1.2);
  EXPECT_EQ(toastSeen().alpha, 0.0f) << "faded away";
}

struct Case {
  const char* name;
  engine::AdFill fill;
  bool offline;
  const char* expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ToastPlayCases : public ToastPlay, public ::testing::WithParamInterface<Case> {};

TEST_P(ToastPlayCases, TheDoubleRewardButtonWithNoVideoSaysWhyAndStaysOnTheScreen) {
  const Case& c = GetParam();
  Game g(data.path(), 7, c.fill, c.offline);
  game::UILevelCompleted* done = g.playToCompleteScreen();
  ASSERT_TRUE(done && done->dubbleButton);
  ASSERT_FALSE(network().isRewardedVideoAvailable());
  EXPECT_EQ(toastSeen().alpha, 0.0f) << "nothing to say before the press";
  g.click(centreOf(done->dubbleButton->gameObject()));
  EXPECT_EQ(network().card(), nullptr) << "no video plays";
  ASSERT_NE(game::IronRewarded::Instance(), nullptr);
  EXPECT_EQ(game::IronRewarded::Instance()->RewardType, "Dubble") << "the request went to the placement";
  expectFadesAway(g, c.expected);
  EXPECT_TRUE(done->gameObject().activeInHierarchy()) << "the level-complete screen stays";
  EXPECT_EQ(engine::findObjectOfType<game::Fader>(), nullptr) << "no move to the next level";
  EXPECT_EQ(g.gc().Cointext->text, "5.00") << "nothing granted";
}

TEST_P(ToastPlayCases, TheSkipWallButtonWithNoVideoSaysWhyAndLeavesTheWallUnpainted) {
  const Case& c = GetParam();
  Game g(data.path(), 7, c.fill, c.offline);
  g.load();
  g.step();
  g.click(g.scenePoint());
  g.seconds(21.0);  // the skip delay is spent: the button has slid in
  game::UIGameplay* hud = engine::findObjectOfType<game::LevelScreens>()->hudScreen();
  ASSERT_TRUE(hud && hud->skipWallButton);
  g.click(centreOf(*hud->skipWallButton));
  EXPECT_EQ(network().card(), nullptr);
  EXPECT_EQ(game::IronRewarded::Instance()->RewardType, "SkipWall");
  expectFadesAway(g, c.expected);
  EXPECT_FALSE(g.wall(0).isFullyPainted);
}

INSTANTIATE_TEST_SUITE_P(NoVideo, ToastPlayCases,
                         ::testing::Values(Case{"AdsNever", engine::AdFill::Never, false,
                                                "No video right now \xE2\x80\x94 try again in a moment"},
                                           Case{"Offline", engine::AdFill::Always, true, "No connection"}),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

TEST_F(ToastPlay, AVideoThatCanPlaySaysNothing) {
  Game g(data.path());
  game::UILevelCompleted* done = g.playToCompleteScreen();
  ASSERT_TRUE(network().isRewardedVideoAvailable());
  g.click(centreOf(done->dubbleButton->gameObject()));
  EXPECT_NE(network().card(), nullptr);
  EXPECT_EQ(toastSeen().alpha, 0.0f);
}

// Offline, the next button pays nothing and says so, and the words stay to be read over the
// next level: the toast is not the scene's.
TEST_F(ToastPlay, TheNextButtonOfflineSaysTheLevelPaidNothingOverTheNextLevel) {
  Game g(data.path(), 7, engine::AdFill::Always, true);
  game::UILevelCompleted* done = g.playToCompleteScreen();
  g.click(centreOf(done->nextButton->gameObject()));
  EXPECT_EQ(g.gc().Cointext->text, "5.00");
  g.step();
  EXPECT_EQ(toastSeen().text, "Error. Check internet connection!");
  g.seconds(1.6);
  ASSERT_FALSE(g.gc().levelStarted) << "the next level has loaded and waits for its first tap";
  ASSERT_EQ(engine::findObjectOfType<game::LevelScreens>()->levelCompleteScreen()->gameObject().activeInHierarchy(),
            false);
  EXPECT_EQ(toastSeen().text, "Error. Check internet connection!");
  EXPECT_FLOAT_EQ(toastSeen().alpha, 1.0f);
  g.seconds(2.0);
  EXPECT_EQ(toastSeen().alpha, 0.0f);
}

}  // namespace
