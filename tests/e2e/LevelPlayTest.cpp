// Whole-game tests of level play: the real gameplay scene, headless, driven by mouse drags.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameplayHarness.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/level/GroundController.hpp"
#include "game/state/Var.hpp"
#include "game/ui/UIMenu.hpp"

using e2e::Game;

namespace {

float yaw(const engine::GameObject& o) {
  float y = o.transform().localEulerAngles().y;
  return y > 180.0f ? y - 360.0f : y;
}

float camZ(Game& g) { return g.gc().cam->transform().localPosition().z; }

// A colour as 0-255 channels, for failure messages.
std::string rgb(const glm::vec4& c) {
  auto channel = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 255.0f))); };
  return channel(c.r) + "," + channel(c.g) + "," + channel(c.b);
}

class LevelPlay : public e2e::PlayTest {};

TEST_F(LevelPlay, LevelOnePlayedByMouseDrags) {
  Game g(data.path());
  g.load();
  g.step();
  auto& gc = g.gc();
  ASSERT_TRUE(gc.house);
  // The start framing is the table's -41, or farther where the menu's logo and prompt leave
  // the house less room than that (on the 540x960 portrait they do).
  EXPECT_LT(camZ(g), -41.0f) << "start framing";
  EXPECT_GT(camZ(g), -80.0f) << "start framing";
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(g.wall(i).canPaint);

  g.click(g.scenePoint());
  EXPECT_TRUE(gc.levelStarted);
  g.seconds(0.7);
  EXPECT_FLOAT_EQ(camZ(g), -41.0f) << "play framing of a 4 x 4 wall";

  for (int i = 0; i < 4; ++i) {
    for (int f = 0; f < 600 && !g.wall(i).canPaint; ++f) g.step();
    ASSERT_TRUE(g.wall(i).canPaint) << "wall " << i << " never came into play";
    for (int j = 0; j < 4; ++j) {
      if (j != i) {
        EXPECT_FALSE(g.wall(j).canPaint) << "only the wall in play takes input";
      }
    }
    g.seconds(0.45);
    g.paintWall(i);
    // The level controller sees the completion within a frame.
    int frames = 0;
    while (!g.wall(i).wallSuccessfullyCompleted && frames < 3) {
      g.step();
      ++frames;
    }
    ASSERT_TRUE(g.wall(i).wallSuccessfullyCompleted);
    for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(g.wall(j).wallSuccessfullyCompleted) << "walls complete in order";
    if (i < 3) {
      EXPECT_FALSE(gc.levelCompleted);
      // The painting runs ahead of the painter, so the turn may have begun already; it ends
      // 0.65 s after the completion with the pivot a quarter turn further.
      g.seconds(0.30);
      EXPECT_FALSE(g.wall(i + 1).canPaint) << "no input while the house turns";
      g.seconds(0.40);
      float expected = -90.0f * static_cast<float>(i + 1);
      while (expected <= -180.0f) expected += 360.0f;
      float turned = yaw(*gc.cameraAncer) - expected;
      while (turned > 180.0f) turned -= 360.0f;
      while (turned < -180.0f) turned += 360.0f;
      EXPECT_NEAR(turned, 0.0f, 0.01f) << "a quarter turn per wall";
      EXPECT_TRUE(g.wall(i + 1).canPaint) << "the next wall takes input once the turn has arrived";
      if (i == 0) {
        EXPECT_NEAR(camZ(g), -46.0f, 0.01f) << "the second wall is 5 wide";
      }
    } else {
      // The fourth wall completes the level in the same frame, and the next level is stored
      // before any button is pressed.
      EXPECT_TRUE(gc.levelCompleted);
      EXPECT_EQ(gc.level, 2);
      EXPECT_EQ(game::Var::getLevel(), 2);
      EXPECT_TRUE(gc.ui_LevelCompleted->activeInHierarchy());
    }
  }
}

// The house is painted when the level is won, in the colour of the level just played (the one
// its walls were painted in), although the next level, which has another colour, is stored in
// the same frame.
TEST_F(LevelPlay, TheCompletedHouseHasTheColourOfTheLevelJustPlayed) {
  struct Case {
    int level;
    glm::vec4 colour;  // the level's wall colour, as typed in the colour table
    const char* name;
  } cases[] = {
      {1, {18 / 255.0f, 187 / 255.0f, 1.0f, 1.0f}, "sky blue (level 2 is rose)"},
      {3, {2 / 255.0f, 210 / 255.0f, 134 / 255.0f, 1.0f}, "green (level 4 is red)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    Game g(dir.path());
    engine::Prefs::setInt("level", c.level);
    g.load();
    g.step();
    auto* body = g.gc().house->gameObject().getComponent<engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->color(), c.colour) << "the house is not painted before the level is won";
    g.playLevel();
    ASSERT_TRUE(g.gc().levelCompleted);
    ASSERT_EQ(game::Var::getLevel(), c.level + 1) << "the next level is stored";
    EXPECT_EQ(body->color(), c.colour) << "painted " << rgb(body->color()) << ", the level's colour is "
                                       << rgb(c.colour);
    // The walls were painted in the same colour.
    const game::BoardController& board = *g.wall(3).board;
    auto painted =
        std::find_if(board.tiles.begin(), board.tiles.end(), [](const auto& t) { return t && t->isPainted; });
    ASSERT_NE(painted, board.tiles.end());
    const glm::vec4 tile = (*painted)->gameObject().getComponent<engine::MeshRenderer>()->color();
    EXPECT_EQ(tile, c.colour) << "a painted tile is " << rgb(tile);
  }
}

// The won level of the real scene: the camera, framing the fourth wall (5 wide, at -46 or farther), rises
// to 17.25 and backs off 5 for the widest wall, 5 cells; the ground's gradient rises to 5 and
// every wall shows its decoration again.
TEST_F(LevelPlay, TheWonHouseIsSeenFromAboveAndFarther) {
  Game g(data.path());
  g.load();
  g.step();
  g.playLevel();
  auto& gc = g.gc();
  ASSERT_TRUE(gc.levelCompleted);
  // The distance table is the nearest the camera comes; the free band may keep it farther.
  const float played = camZ(g);
  EXPECT_LE(played, -46.0f + 0.05f) << "the fourth wall's framing when the level is won";
  g.seconds(3.1);
  EXPECT_FLOAT_EQ(gc.cam->transform().localPosition().y, 17.25f);
  EXPECT_LE(camZ(g), played - 5.0f + 1e-3f) << "backed off at least 5 for the widest wall";
  auto* ground = gc.ground->getComponent<game::GroundController>();
  ASSERT_TRUE(ground && ground->gradient);
  EXPECT_FLOAT_EQ(ground->gradient->transform().localPosition().y, 5.0f);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(g.wall(i).envirenment);
    EXPECT_FLOAT_EQ(g.wall(i).envirenment->transform().localScale().y, 1.0f) << "wall " << i + 1;
  }
}

TEST_F(LevelPlay, ATouchOnTheSettingsButtonDoesNotStartTheLevel) {
  Game g(data.path());
  g.load();
  g.step();
  auto* menu = g.gc().ui_Menu->getComponent<game::UIMenu>();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->settings);
  auto frame = engine::RectTransform::frameOf(menu->settings->gameObject());
  ASSERT_TRUE(frame.has_value());
  g.click(frame->screenBounds().center());
  EXPECT_FALSE(g.gc().levelStarted);
  EXPECT_FALSE(g.wall(0).board->painter->gameObject().activeSelf());
  // It opens the settings popup, whose back button closes it again, still on the menu.
  ASSERT_TRUE(g.gc().ui_SettingsLayer && g.gc().ui_SettingsLayer->activeSelf());
  auto back = engine::RectTransform::frameOf(*g.gc().ui_SettingsLayer->find("Panel/BackButton"));
  ASSERT_TRUE(back.has_value());
  g.seconds(0.6);
  g.click(back->screenBounds().center());
  EXPECT_FALSE(g.gc().ui_SettingsLayer->activeSelf());
  EXPECT_FALSE(g.gc().levelStarted);

  g.click(g.scenePoint());
  EXPECT_TRUE(g.gc().levelStarted);
  EXPECT_TRUE(g.wall(0).canPaint);
  EXPECT_TRUE(g.wall(0).board->painter->gameObject().activeInHierarchy());
}

TEST_F(LevelPlay, GeneratedHouseIsKeptAcrossARestartAndTheNextOneMovesEveryWall) {
  std::vector<std::string> first;
  {
    Game g(data.path());
    engine::Prefs::setInt("level", 12);
    engine::LogCapture log;
    g.load();
    g.step();
    ASSERT_TRUE(g.gc().house);
    for (int i = 1; i <= 4; ++i) first.push_back(engine::Prefs::getString("wall_" + std::to_string(i)));
    for (int i = 0; i < 4; ++i) {
      EXPECT_FALSE(first[static_cast<std::size_t>(i)].empty());
      EXPECT_TRUE(log.contains("WALL " + std::to_string(i + 1) + " " + first[static_cast<std::size_t>(i)]));
      EXPECT_EQ(engine::Prefs::getString("previous_wall_" + std::to_string(i + 1)), first[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(g.gc().wallPaths, first);
  }
  {
    // The player left before finishing: the same house comes back.
    Game g(data.path());
    engine::LogCapture log;
    g.load();
    g.step();
    EXPECT_EQ(g.gc().wallPaths, first);
    EXPECT_FALSE(log.contains("WALL 1 "));
    // Completing the level forgets the house and stores level 13.
    g.gc().onLevelCompleted();
    EXPECT_EQ(engine::Prefs::getString("wall_1"), "");
    EXPECT_EQ(game::Var::getLevel(), 13);
  }
  {
    Game g(data.path());
    g.load();
    g.step();
    const auto second = g.gc().wallPaths;
    ASSERT_EQ(second.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NE(second[static_cast<std::size_t>(i)], first[static_cast<std::size_t>(i)]);
  }
}

TEST_F(LevelPlay, CatalogueEntryAndBannedWallsReachTheHouse) {
  Game g(data.path());
  game::RemoteConfig doc;
  doc.game_settings.levels_from_launchcer =
      R"({"houses":[{"level":20,"walls":["Walls/5x6/1","Walls/5x7/2","Walls/5x6/filled/3","Walls/5x7/filled/4"]}]})";
  doc.game_settings.banned_walls = R"({"banned_walls":["Walls/4x4/1","Walls/4x5/1","Walls/4x6/1","Walls/4x7/1"]})";
  game::Pluvo::setRemoteConfig(doc);
  engine::Prefs::setInt("level", 20);
  g.load();
  g.step();
  EXPECT_EQ(g.gc().wallPaths,
            (std::vector<std::string>{"Walls/5x6/1", "Walls/5x7/2", "Walls/5x6/filled/3", "Walls/5x7/filled/4"}));
  EXPECT_EQ(engine::Prefs::getString("wall_1"), "");
  // Level 21 is generated: over many new houses no banned wall appears.
  engine::Prefs::setInt("level", 21);
  for (int n = 0; n < 25; ++n) {
    for (int i = 1; i <= 4; ++i) engine::Prefs::setString("wall_" + std::to_string(i), "");
    const auto walls = game::WallCatalogue::getHouseWalls(21);
    for (const auto& w : walls) {
      for (const char* banned : {"Walls/4x4/1", "Walls/4x5/1", "Walls/4x6/1", "Walls/4x7/1"}) EXPECT_NE(w, banned);
    }
  }
}

TEST_F(LevelPlay, TurningTheHouseByHandAfterTheSpinStarts) {
  Game g(data.path());
  g.load();
  g.step();
  g.playLevel();
  auto& gc = g.gc();
  ASSERT_TRUE(gc.levelCompleted);
  g.seconds(1.0);
  g.click(g.scenePoint());
  EXPECT_FALSE(gc.canManualyRotateHouse) << "the swing is still running";
  g.seconds(2.0);  // 3 s after completion: the endless spin runs
  EXPECT_TRUE(engine::TweenManager::get().isPlaying(game::GameplayController::spinTweenId));
  g.click(g.scenePoint());
  EXPECT_TRUE(gc.canManualyRotateHouse);
  EXPECT_FALSE(engine::TweenManager::get().isPlaying(game::GameplayController::spinTweenId));

  // A drag of 100 px to the right aims a quarter degree per pixel further.
  const glm::vec2 from = g.scenePoint();
  g.input->mouseDown(from, 0);
  for (int i = 1; i <= 10; ++i) g.input->mouseMove(from + glm::vec2(10.0f * static_cast<float>(i), 0), i);
  g.step(2);
  const float anchor = gc.rotation_now;
  g.step(10);
  EXPECT_FLOAT_EQ(gc.swipedDistance, 100.0f);
  g.seconds(1.5);  // held: the house eases toward the target
  float diff = yaw(*gc.cameraAncer) - (anchor > 180.0f ? anchor - 360.0f : anchor);
  while (diff > 180.0f) diff -= 360.0f;
  while (diff < -180.0f) diff += 360.0f;
  EXPECT_NEAR(diff, 25.0f, 0.3f);
}

TEST_F(LevelPlay, SwipeHint) {
  {
    Game g(data.path());
    g.load();
    g.step();
    g.click(g.scenePoint());
    g.seconds(0.5);
    auto* hint = g.gc().ui_Tutorial.get();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->activeInHierarchy()) << "level 1 shows the hint at once";
    g.paintWall(0);
    g.seconds(1.0);
    EXPECT_TRUE(hint->activeInHierarchy()) << "and keeps it";
    EXPECT_GT(hint->getComponent<engine::CanvasGroup>()->alpha, 0.99f);
  }
  {
    Game g(data.path());
    engine::Prefs::setInt("level", 2);
    g.load();
    g.step();
    g.click(g.scenePoint());
    g.seconds(0.45);
    auto move = g.nextMove(g.wall(0));
    ASSERT_TRUE(move.has_value());
    g.swipe(*move);  // accepted within the first second
    g.seconds(1.5);
    auto* hint = g.gc().ui_Tutorial.get();
    EXPECT_FALSE(hint->activeInHierarchy()) << "the pending hint was cancelled";
  }
}

}  // namespace
