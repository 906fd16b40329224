// The level's progress as the player sees it, in the real game headless: the wall in play on
// the HUD, the moves counted (a swipe into a wall is none), the hint's hand showing a best
// first move, the figures on the level-complete screen with the remembered best, and the
// pause that stops the game's time.

#include <gtest/gtest.h>

#include <string>

#include "GameplayHarness.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/level/LevelProgress.hpp"
#include "game/puzzle/SlideRule.hpp"
#include "game/ui/HintHandMime.hpp"
#include "game/ui/LevelScreens.hpp"
#include "game/ui/PausePopup.hpp"
#include "game/ui/SoundSingleton.hpp"
#include "game/ui/UIGameplay.hpp"
#include "game/ui/UILevelCompleted.hpp"

using e2e::centreOf;
using e2e::Game;

namespace {

class LevelProgressPlay : public e2e::PlayTest {};

game::LevelProgress& progressOf(Game& g) {
  auto* p = g.gc().gameObject().getComponent<game::LevelProgress>();
  EXPECT_NE(p, nullptr);
  return *p;
}

game::LevelScreens& screensOf(Game& g) { return *g.gc().screens; }

std::string wallLabel(Game& g) {
  game::UIGameplay* hud = screensOf(g).hudScreen();
  return hud && hud->wallLabel && hud->wallLabel->gameObject().activeInHierarchy() ? hud->wallLabel->text : "";
}

// A side that moves the painter of `w` nowhere from where it stands, if there is one.
std::optional<game::MOVE_SIDE> blockedSide(game::WallController& w) {
  const auto layout = w.board->gridLayout();
  const game::GridCell at{w.board->painter->x_pos, w.board->painter->z_pos};
  for (const game::MOVE_SIDE side : {game::RIGHT, game::LEFT, game::UP, game::DOWN})
    if (!game::slide(*layout, at, side).moved()) return side;
  return std::nullopt;
}

void startLevel(Game& g) {
  g.click(g.scenePoint());
  g.seconds(0.6);  // the painter has popped in
}

TEST_F(LevelProgressPlay, ASwipeIntoAWallIsNoMoveAndTheHudFollowsTheWalls) {
  Game g(data.path());
  g.load();
  g.step();
  EXPECT_EQ(wallLabel(g), "") << "no wall label on the menu";
  startLevel(g);
  EXPECT_EQ(wallLabel(g), "WALL 1/4");
  game::WallController& first = g.wall(0);
  const auto blocked = blockedSide(first);
  ASSERT_TRUE(blocked.has_value()) << "level 1's first wall starts against an edge or a fixture";
  g.swipe(*blocked);
  g.seconds(0.3);
  EXPECT_EQ(progressOf(g).tracker().wall(0).moves, 0) << "a swipe into a wall moves nothing";
  const auto move = g.nextMove(first);
  ASSERT_TRUE(move);
  g.swipe(*move);
  g.seconds(0.5);
  EXPECT_EQ(progressOf(g).tracker().wall(0).moves, 1);

  engine::LogCapture log;
  g.paintWall(0);
  g.step(2);
  EXPECT_EQ(wallLabel(g), "WALL 2/4") << "as the house turns";
  const int moves = progressOf(g).tracker().wall(0).moves;
  EXPECT_EQ(moves, 4) << "the best moves were played; the swipe into the wall was not counted";
  EXPECT_TRUE(log.contains("wall 1/4: 4 moves, best 4"));
}

// The hint's hand shows the way of a first move of a best solution of each wall: a slide that
// way leaves a wall one move shorter than from the start. It goes after the wall's first
// slide and comes back for the next wall. Level 1 keeps its hint for the whole level.
TEST_F(LevelProgressPlay, TheHintMimesABestFirstMoveOfEveryWall) {
  Game g(data.path());
  g.load();
  g.step();
  startLevel(g);
  engine::GameObject* hand = screensOf(g).screen(game::LevelScreens::hint)->find("Hand");
  ASSERT_NE(hand, nullptr);
  auto* mime = hand->getComponent<game::HintHandMime>();
  ASSERT_NE(mime, nullptr);
  const glm::vec2 ways[] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};  // by MOVE_SIDE: RIGHT LEFT UP DOWN
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("wall " + std::to_string(i + 1));
    for (int f = 0; f < 600 && !g.wall(i).canPaint; ++f) g.step();
    g.seconds(0.45);
    game::WallController& w = g.wall(i);
    const auto shown = mime->mimed();
    ASSERT_TRUE(shown.has_value());
    game::MOVE_SIDE side = game::UNKNOWN;
    for (int s = 1; s <= 4; ++s)
      if (ways[s] == *shown) side = static_cast<game::MOVE_SIDE>(s);
    ASSERT_NE(side, game::UNKNOWN);
    const auto layout = w.board->gridLayout();
    const game::GridCell start = *w.board->startCell();
    const game::Solver solver(*layout);
    const game::GridBits painted = solver.startPainted(start);
    const auto best = solver.minimalMoveCount(start, painted);
    const game::SlidePath first = game::slide(*layout, start, side);
    ASSERT_TRUE(first.moved());
    game::GridBits after = painted;
    for (const game::GridCell c : first.crossed) after.set(layout->index(c));
    EXPECT_EQ(solver.minimalMoveCount(first.stop, after), *best - 1) << "the hint's move is a best first move";

    g.swipe(side);
    g.step(2);
    EXPECT_FALSE(mime->mimed().has_value()) << "the hand goes after the wall's first slide";
    g.paintWall(i);
    g.step(2);
  }
}

TEST_F(LevelProgressPlay, TheLevelCompleteScreenShowsTheMovesTheStarsAndANewBest) {
  {
    Game g(data.path());
    engine::Prefs::setInt("best_moves_1", 25);  // an earlier play of the level
    g.load();
    g.step();
    g.playLevel();
    g.step(2);
    game::UILevelCompleted* done = screensOf(g).levelCompleteScreen();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->movesLabel->text, "18 moves \u00b7 best 18") << "the harness plays the best moves";
    EXPECT_TRUE(done->newBestBadge->activeSelf());
    for (const auto& star : done->stars) EXPECT_EQ(star->color, glm::vec4(1.0f));
    EXPECT_EQ(done->rewardLabel->text, "+0.04");
    EXPECT_EQ(done->dubbleRewardLabel->text, "+0.08");
    EXPECT_EQ(engine::Prefs::getInt("best_moves_1", 0), 18);
  }
  {
    Game g(data.path());  // a restart; the level played again
    EXPECT_EQ(engine::Prefs::getInt("best_moves_1", 0), 18) << "the best survives the restart";
    engine::Prefs::setInt("level", 1);
    g.load();
    g.step();
    startLevel(g);
    // Wandering first: a few slides to and fro along the first wall, off the best way.
    game::WallController& w = g.wall(0);
    for (int n = 0; n < 6; ++n) {
      const game::GridCell at{w.board->painter->x_pos, w.board->painter->z_pos};
      for (const game::MOVE_SIDE side : {game::LEFT, game::RIGHT, game::DOWN, game::UP}) {
        if (!game::slide(*w.board->gridLayout(), at, side).moved()) continue;
        g.swipe(side);
        g.seconds(0.5);
        break;
      }
    }
    ASSERT_EQ(progressOf(g).tracker().wall(0).moves, 6);
    g.playLevel();
    g.step(2);
    game::UILevelCompleted* done = screensOf(g).levelCompleteScreen();
    const int moves = progressOf(g).tracker().moves();
    EXPECT_GT(moves, 18);
    EXPECT_FALSE(done->newBestBadge->activeSelf());
    EXPECT_EQ(engine::Prefs::getInt("best_moves_1", 0), 18) << "a worse play keeps the best";
    const int lit = game::LevelResult::starsFor(moves, 18);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(done->stars[static_cast<std::size_t>(i)]->color == glm::vec4(1.0f), i < lit) << "star " << i;
  }
}

TEST_F(LevelProgressPlay, ASkippedWallLogsNoMovesOfThePlayersAndLeavesTheBestAlone) {
  Game g(data.path());
  g.load();
  g.step();
  startLevel(g);
  engine::LogCapture log;
  g.gc().didSelectSkipWallVideoButton();
  g.step(3);
  EXPECT_TRUE(log.contains("wall 1/4: skipped after 0 moves, best 4"));
  for (int i = 1; i < 4; ++i) {
    for (int f = 0; f < 600 && !g.wall(i).canPaint; ++f) g.step();
    g.seconds(0.45);
    g.paintWall(i);
    g.step(2);
  }
  g.step(2);
  ASSERT_TRUE(g.gc().levelCompleted);
  EXPECT_EQ(progressOf(g).tracker().best(), 14) << "the three walls painted by hand";
  EXPECT_EQ(engine::Prefs::getInt("best_moves_1", 0), 0) << "a level with a skip is not remembered";
}

TEST_F(LevelProgressPlay, ThePauseStopsTheGamesTimeAndItsOwnEntranceStillPlays) {
  Game g(data.path());
  g.load();
  g.step();
  startLevel(g);
  engine::GameObject* mover = engine::GameObject::create("Mover");
  engine::Tween::localMoveX(mover->transform(), 10.0f, 4.0f).setEase(engine::Ease::Linear);
  g.seconds(1.0);
  ASSERT_GT(mover->transform().localPosition().x, 0.0f);

  g.input->keyPress(engine::Key::P);
  g.step(2);
  ASSERT_TRUE(screensOf(g).pauseShown());
  EXPECT_TRUE(game::PausePopup::paused());
  const float x = mover->transform().localPosition().x;
  const float timer = g.gc().timerForSkipButton;
  g.step(120);  // two seconds of frames: the game's own clock stands still
  EXPECT_FLOAT_EQ(mover->transform().localPosition().x, x) << "tweens wait";
  EXPECT_FLOAT_EQ(g.gc().timerForSkipButton, timer) << "the skip countdown waits";
  // No move is taken meanwhile, not even from the keys with the pointer outside the window.
  g.input->mouseMove({-50.0f, -50.0f});
  g.step();
  for (const engine::Key key : {engine::Key::Right, engine::Key::Left, engine::Key::Up, engine::Key::Down}) {
    g.input->keyPress(key);
    g.step(2);
  }
  EXPECT_FALSE(g.wall(0).board->painterIsMovingNow);
  EXPECT_EQ(progressOf(g).tracker().wall(0).moves, 0);
  auto* popup = screensOf(g).screen(game::LevelScreens::pausePopup);
  auto* group = popup->find("Content")->getComponent<engine::CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "the popup's entrance plays on real time";

  g.input->keyPress(engine::Key::P);
  g.step(2);
  EXPECT_FALSE(screensOf(g).pauseShown());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  g.seconds(1.0);
  EXPECT_GT(mover->transform().localPosition().x, x) << "time runs again";
  EXPECT_LT(g.gc().timerForSkipButton, timer);
}

TEST_F(LevelProgressPlay, ThePauseButtonOpensThePopupOnlyDuringALevel) {
  Game g(data.path());
  g.load();
  g.step();
  progressOf(g).pause();
  g.step();
  EXPECT_FALSE(screensOf(g).pauseShown()) << "not on the menu";
  startLevel(g);
  game::UIGameplay* hud = screensOf(g).hudScreen();
  ASSERT_TRUE(hud->pauseButton && hud->pauseButton->activeInHierarchy());
  g.click(centreOf(*hud->pauseButton));
  ASSERT_TRUE(screensOf(g).pauseShown());
  // Escape keeps its own way: during a level it opens and closes nothing, the pause stays.
  g.input->keyPress(engine::Key::Escape);
  g.step(2);
  EXPECT_TRUE(screensOf(g).pauseShown());
  EXPECT_FALSE(g.gc().ui_ExitLayer->activeSelf());
  engine::GameObject* resume = screensOf(g).screen(game::LevelScreens::pausePopup)->find("Content/Panel/ResumeButton");
  g.click(centreOf(*resume));
  g.step();
  EXPECT_FALSE(screensOf(g).pauseShown());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

  g.click(centreOf(*hud->pauseButton));
  ASSERT_TRUE(screensOf(g).pauseShown());
  // Sound: the settings popup's own stored setting, flipped and shown.
  engine::GameObject* sound = screensOf(g).screen(game::LevelScreens::pausePopup)->find("Content/Panel/SoundButton");
  ASSERT_TRUE(game::SoundSingleton::is_soundEnabled());
  g.click(centreOf(*sound));
  EXPECT_EQ(engine::Prefs::getInt("sound_enabled", -1), 0);
  EXPECT_TRUE(sound->find("Off")->activeSelf());
  EXPECT_FALSE(sound->find("On")->activeSelf());
  g.click(centreOf(*sound));
  EXPECT_EQ(engine::Prefs::getInt("sound_enabled", -1), 1);
  engine::GameObject* home = screensOf(g).screen(game::LevelScreens::pausePopup)->find("Content/Panel/HomeButton");
  g.click(centreOf(*home));
  g.step(3);
  EXPECT_EQ(engine::SceneManager::get().activeSceneName(), "mainmenu");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "leaving the level gives the time back";
}

}  // namespace
