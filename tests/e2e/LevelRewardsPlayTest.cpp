// The level's rewards in the real game, headless: a skip bought while the house turns, and a
// whole run from level 1 through the next button, an interstitial and the fade into level 2,
// then home to the main menu and back.

#include <gtest/gtest.h>

#include "GameplayHarness.hpp"
#include "engine/ads/AdCard.hpp"
#include "engine/ads/SimulatedAdNetwork.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/kit/Pluvo.hpp"
#include "game/rewards/CoinCountUp.hpp"
#include "game/rewards/coin_manager.hpp"
#include "game/state/Fader.hpp"
#include "game/ui/LevelScreens.hpp"
#include "game/ui/MenuScreens.hpp"
#include "game/ui/UIGameplay.hpp"
#include "game/ui/UILevelCompleted.hpp"

using e2e::centreOf;
using e2e::Game;
using e2e::network;

namespace {

class LevelRewardsPlay : public e2e::PlayTest {};

bool allFreeTilesPainted(const game::WallController& w) {
  for (const auto& t : w.board->tiles)
    if (t && !t->isUsed && !t->isPainted) return false;
  return true;
}

// Starts level 1 and paints its first wall by swipes; returns once the wall has completed and
// the house has begun its turn to wall 1.
void completeFirstWall(Game& g) {
  g.load();
  g.step();
  g.click(g.scenePoint());
  g.seconds(1.0);
  g.paintWall(0);
  for (int f = 0; f < 10 && !g.wall(0).wallSuccessfullyCompleted; ++f) g.step();
  ASSERT_TRUE(g.wall(0).wallSuccessfullyCompleted);
}

TEST_F(LevelRewardsPlay, ASkipBoughtDuringATurnPaintsTheWallTurnedToWhichCompletesOnArrival) {
  Game g(data.path());
  ASSERT_NO_FATAL_FAILURE(completeFirstWall(g));
  // The house is turning to wall 1: it takes no input yet, and the skip lands on it.
  game::WallController& next = g.wall(1);
  ASSERT_FALSE(next.canPaint);
  ASSERT_EQ(g.gc().currentWall.get(), &next);
  ASSERT_FALSE(allFreeTilesPainted(next));
  ASSERT_TRUE(g.gc().callOperation("afterSkipWallVideoReward"));
  EXPECT_TRUE(allFreeTilesPainted(next)) << "painted at once";
  EXPECT_FALSE(next.isFullyPainted) << "not complete before the turn arrives";
  EXPECT_FALSE(g.wall(2).canPaint);
  // The turn arrives (0.65 s): the wall completes and the house turns on to wall 2.
  for (int f = 0; f < 120 && !next.wallSuccessfullyCompleted; ++f) g.step();
  EXPECT_TRUE(next.wallSuccessfullyCompleted);
  EXPECT_EQ(g.gc().currentWall.get(), &g.wall(2));
  g.seconds(1.0);
  EXPECT_TRUE(g.wall(2).canPaint);
  EXPECT_FALSE(g.wall(2).isFullyPainted);
  EXPECT_FALSE(g.wall(0).canPaint);
}

// A bought skip starts the skip countdown afresh. With a delay shorter than the house's quarter
// turn (0.65 s), a skip bought while the house turns would otherwise run the countdown out
// before the wall it paid for completes on arrival, and offer the skip again for that wall.
TEST_F(LevelRewardsPlay, ASkipBoughtDuringATurnStartsTheSkipCountdownAfresh) {
  game::RemoteConfig doc;
  doc.game_settings.skip_wall_button_appear_delay = 0.5f;
  game::Pluvo::setRemoteConfig(doc);
  Game g(data.path());
  ASSERT_NO_FATAL_FAILURE(completeFirstWall(g));
  auto* screens = engine::findObjectOfType<game::LevelScreens>();
  ASSERT_NE(screens, nullptr);
  engine::Button& skip = *screens->hudScreen()->skipWallButton->getComponent<engine::Button>();
  EXPECT_FALSE(skip.interactable) << "the done wall put the button away";

  g.seconds(0.3);  // the house is turning; 0.2 s of the countdown are left
  game::WallController& next = g.wall(1);
  ASSERT_FALSE(next.canPaint);
  ASSERT_TRUE(g.gc().callOperation("afterSkipWallVideoReward"));
  for (int f = 0; f < 120 && !next.wallSuccessfullyCompleted; ++f) {
    g.step();
    ASSERT_FALSE(skip.interactable) << "the skip offered again for the wall it paid for, frame " << f;
  }
  EXPECT_TRUE(next.wallSuccessfullyCompleted);
  // On the next wall the countdown runs as ever.
  g.seconds(0.7);
  EXPECT_TRUE(skip.interactable);
}

// The skip is offered once the player has spent the skip delay (20 s by default) on a wall:
// the button slides in, its video paints the wall, and the done wall puts it away again.
TEST_F(LevelRewardsPlay, TheSkipWallButtonSlidesInAfterTheDelayAndItsVideoPaintsTheWall) {
  Game g(data.path());
  g.load();
  g.step();
  g.click(g.scenePoint());
  auto* screens = engine::findObjectOfType<game::LevelScreens>();
  ASSERT_NE(screens, nullptr);
  game::UIGameplay* hud = screens->hudScreen();
  ASSERT_NE(hud, nullptr);
  engine::GameObject& skip = *hud->skipWallButton;
  auto x = [&] { return engine::RectTransform::of(skip).anchoredPosition.x; };
  auto clickable = [&] { return skip.getComponent<engine::Button>()->isClickable(); };
  g.seconds(19.5);
  EXPECT_FLOAT_EQ(x(), game::UIGameplay::hiddenX);
  EXPECT_FALSE(clickable());
  g.seconds(1.5);
  EXPECT_FLOAT_EQ(x(), game::UIGameplay::shownX);
  EXPECT_TRUE(clickable());
  // It stays where it is while the player goes on thinking (no new slide when the delay
  // runs out again at 40 s).
  g.seconds(19.2);
  EXPECT_FLOAT_EQ(x(), game::UIGameplay::shownX);

  ASSERT_TRUE(network().isRewardedVideoAvailable());
  g.click(centreOf(skip));
  engine::AdCard* card = network().card();
  ASSERT_NE(card, nullptr) << "the skip is paid with a video";
  EXPECT_FALSE(g.wall(0).isFullyPainted);
  for (int f = 0; f < 60 * 60 && !card->closable(); ++f) g.step();
  ASSERT_TRUE(card->closable());
  g.click(centreOf(card->closeButton()->gameObject()));
  g.step(2);
  EXPECT_TRUE(g.wall(0).wallSuccessfullyCompleted);
  g.seconds(0.6);
  EXPECT_FLOAT_EQ(x(), game::UIGameplay::hiddenX) << "the done wall puts the button away";
  EXPECT_FALSE(clickable());
}

TEST_F(LevelRewardsPlay, NextThroughAnInterstitialIntoLevelTwoThenHomeAndBack) {
  Game g(data.path());
  g.load();
  g.step();
  ASSERT_EQ(g.gc().level, 1);
  ASSERT_NE(g.gc().Cointext.get(), nullptr);
  EXPECT_EQ(g.gc().Cointext->text, "5.00") << "the starting gift";
  g.playLevel();
  g.seconds(2.5);  // the level-complete screen's buttons have popped in
  auto* screens = engine::findObjectOfType<game::LevelScreens>();
  ASSERT_NE(screens, nullptr);
  game::UILevelCompleted* done = screens->levelCompleteScreen();
  ASSERT_TRUE(done && done->gameObject().activeInHierarchy());
  ASSERT_TRUE(network().isInterstitialReady());

  g.click(centreOf(done->nextButton->gameObject()));
  EXPECT_EQ(engine::Prefs::getInt("Adcount", -1), 1);
  ASSERT_NE(engine::findObjectOfType<game::Fader>(), nullptr) << "the next level comes through the fade";
  engine::AdCard* card = network().card();
  ASSERT_NE(card, nullptr) << "the interstitial";
  EXPECT_NE(g.gc().Cointext->text, "5.04") << "the balance counts up to its new amount";
  g.seconds(game::CoinCountUp::countSeconds);
  EXPECT_EQ(g.gc().Cointext->text, "5.04");
  // The fade goes on under the card and the next level loads behind it.
  g.seconds(1.9);
  ASSERT_EQ(network().card(), card);
  EXPECT_EQ(g.gc().level, 2) << "level 2 is behind the card";
  for (int f = 0; f < 600 && !card->closable(); ++f) g.step();
  ASSERT_TRUE(card->closable());
  g.click(centreOf(network().card()->closeButton()->gameObject()));
  g.seconds(1.0);
  EXPECT_EQ(network().card(), nullptr);
  EXPECT_EQ(engine::findObjectOfType<game::Fader>(), nullptr) << "the fade has cleared and gone";
  EXPECT_EQ(g.gc().level, 2);
  EXPECT_TRUE(g.gc().house);
  EXPECT_EQ(g.gc().Cointext->text, "5.04");
  EXPECT_NEAR(engine::Prefs::getFloat("Coin", 0.0f), 5.04f, 1e-5);

  ASSERT_TRUE(g.gc().callOperation("home"));
  for (int f = 0; f < 60 && engine::SceneManager::get().activeSceneName() != "mainmenu"; ++f) g.step();
  ASSERT_EQ(engine::SceneManager::get().activeSceneName(), "mainmenu");
  if (engine::AdCard* c = network().card()) {  // home asks for an interstitial too
    for (int f = 0; f < 600 && !c->closable(); ++f) g.step();
    g.click(centreOf(c->closeButton()->gameObject()));
  }
  g.seconds(1.0);
  auto* menu = engine::findObjectOfType<game::MenuScreens>();
  ASSERT_NE(menu, nullptr);
  g.click(centreOf(*menu->screen(game::MenuScreens::mainScreen)->find("Play")));
  for (int f = 0; f < 60 * 10 && engine::SceneManager::get().activeSceneName() != "GameplayScene"; ++f) g.step();
  g.step(2);
  ASSERT_EQ(engine::SceneManager::get().activeSceneName(), "GameplayScene");
  EXPECT_EQ(g.gc().level, 2);
  EXPECT_EQ(g.gc().Cointext->text, "5.04");
}

// The double-reward button's video, watched to the end, reaches the level controller by name:
// twice the reward, no count towards the advert, and the next level through the fade.
TEST_F(LevelRewardsPlay, AWatchedDoubleRewardVideoPaysTwiceAndLeadsToTheNextLevel) {
  Game g(data.path());
  game::UILevelCompleted* done = g.playToCompleteScreen();
  ASSERT_TRUE(done && done->dubbleButton);
  ASSERT_TRUE(network().isRewardedVideoAvailable());
  g.click(centreOf(done->dubbleButton->gameObject()));
  engine::AdCard* card = network().card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(g.gc().Cointext->text, "5.00") << "nothing before the video is watched";
  for (int f = 0; f < 60 * 60 && !card->closable(); ++f) g.step();
  ASSERT_TRUE(card->closable());
  g.click(centreOf(card->closeButton()->gameObject()));
  EXPECT_NEAR(game::coin_manager::coin, 5.08f, 1e-5);
  EXPECT_FALSE(engine::Prefs::hasKey("Adcount")) << "the double reward does not count";
  g.seconds(2.0);
  EXPECT_EQ(g.gc().level, 2);
  EXPECT_EQ(g.gc().Cointext->text, "5.08");
  EXPECT_EQ(engine::findObjectOfType<game::Fader>(), nullptr);
}

}  // namespace
