// Adverts in the real game, headless: the card over a level keeps the wall from every swipe
// and key, and a whole run with a flaky network plays level after level.

#include <gtest/gtest.h>

#include "GameplayHarness.hpp"
#include "engine/ads/AdCard.hpp"
#include "engine/ads/SimulatedAdNetwork.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ads/IronInter.hpp"
#include "game/state/Var.hpp"
#include "game/ui/MenuScreens.hpp"
#include "support/AdEventLog.hpp"

using e2e::Game;
using e2e::network;

namespace {

class Adverts : public e2e::PlayTest {};

void pressClose(Game& g, engine::AdCard& card) {
  auto frame = engine::RectTransform::frameOf(card.closeButton()->gameObject());
  ASSERT_TRUE(frame.has_value());
  g.click(frame->screenBounds().center());
}

TEST_F(Adverts, ASwipeUnderTheAdvertCardPaintsNothing) {
  Game g(data.path());
  g.load();
  g.step();
  g.click(g.scenePoint());
  g.seconds(4.5);  // the painter is in and the level's interstitial has loaded
  game::WallController& wall = g.wall(0);
  ASSERT_TRUE(wall.canPaint);
  ASSERT_TRUE(network().isInterstitialReady());
  engine::findObjectOfType<game::IronInter>()->ShowInst();
  g.step();
  engine::AdCard* card = network().card();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(engine::EventSystem::isPointerOverGameObject()) << "the card is under the pointer everywhere";

  const int painted = wall.board->paintedCells().count();
  for (game::MOVE_SIDE side : {game::RIGHT, game::UP, game::LEFT, game::DOWN}) {
    g.swipe(side);
    g.step(30);
  }
  for (engine::Key key : {engine::Key::Right, engine::Key::Up, engine::Key::Left, engine::Key::Down}) {
    g.input->keyPress(key);
    g.step(30);
  }
  EXPECT_EQ(wall.board->paintedCells().count(), painted) << "nothing under the card was painted";
  EXPECT_FALSE(wall.board->painterIsMovingNow);

  g.seconds(2.0);  // the countdown is over
  ASSERT_TRUE(card->closable());
  pressClose(g, *card);
  g.step();
  EXPECT_EQ(network().card(), nullptr);
  auto move = g.nextMove(wall);
  ASSERT_TRUE(move.has_value());
  g.swipe(*move);
  g.seconds(1.0);
  EXPECT_GT(wall.board->paintedCells().count(), painted) << "with the card gone the swipe paints";
}

TEST_F(Adverts, AWholeRunWithAFlakyNetworkPlaysLevelAfterLevel) {
  Game g(data.path(), 7, engine::AdFill::Flaky);
  testsupport::AdEventLog events(network());
  engine::LogCapture log;
  // From the main menu's play button, then level after level by the autoplay.
  engine::SceneManager::get().loadSceneNow("mainmenu");
  g.seconds(2.0);
  auto* screens = engine::findObjectOfType<game::MenuScreens>();
  ASSERT_NE(screens, nullptr);
  auto play = engine::RectTransform::frameOf(*screens->screen(game::MenuScreens::mainScreen)->find("Play"));
  ASSERT_TRUE(play.has_value());
  g.click(play->screenBounds().center());
  auto* autoplay = game::Autoplay::install(*g.input, 6);
  // Six levels of play and their adverts, well within ten minutes of game time.
  for (int f = 0; f < 60 * 600 && !g.runtime->quitRequested(); ++f) g.step();
  EXPECT_TRUE(g.runtime->quitRequested()) << "the run stopped after " << autoplay->levelsPlayed() << " levels";
  EXPECT_EQ(autoplay->levelsPlayed(), 6);
  EXPECT_EQ(game::Var::getLevel(), 7);
  EXPECT_EQ(engine::SceneManager::get().activeSceneName(), "GameplayScene");
  // Adverts were shown, and loads failed on the way: neither held the game up.
  EXPECT_GE(events.count("int.opened"), 2);
  EXPECT_GE(autoplay->advertsClosed(), 2);
  EXPECT_GE(log.count("load failed after"), 2) << "interstitial, rewarded video or banner";
  EXPECT_EQ(events.count("int.opened"), events.count("int.closed") + (network().card() ? 1 : 0));
}

}  // namespace
