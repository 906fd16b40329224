// The start of the real game, headless, as main starts it: the kit before the first scene,
// the loading scene, and the fade into a level that waits for its first tap. The stored
// configuration is current from the first frame and reaches the level's house.

#include <gtest/gtest.h>

#include <fstream>

#include "GameplayHarness.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/state/Fader.hpp"
#include "game/state/PluvoApp.hpp"
#include "game/ui/LoadingController.hpp"
#include "support/AssetsCopy.hpp"

using e2e::Game;

namespace {

class GameStart : public ::testing::Test {
 protected:
  void SetUp() override { game::Pluvo::reset(); }
  void TearDown() override { game::Pluvo::reset(); }
  testsupport::TempDir data;
  engine::LogCapture log;
};

TEST_F(GameStart, TheGameOpensInTheLoadingScene) { EXPECT_STREQ(game::startScene(), "LoadingScene"); }

// With no content at all the loading scene must not wait for ever (its own screen is missing
// too): it moves on, and the game ends with the error of content that has nothing playable.
TEST_F(GameStart, NoContentAtAllEndsTheRunFromTheLoadingSceneToo) {
  testsupport::AssetsCopy assets(false);
  assets.use();
  Game g(data.path());
  game::PluvoApp::init();
  engine::SceneManager::get().loadSceneNow(game::startScene());
  g.runtime->setMaxFrames(1200);  // 20 s of game time: far past the 2.25 s the scene waits
  EXPECT_EQ(g.runtime->run(), game::GameplayController::nothingPlayableExitCode);
  EXPECT_TRUE(log.contains("loading: no loading screen")) << "said, not silently empty";
  EXPECT_TRUE(log.contains("level: nothing to play"));
}

TEST_F(GameStart, FromTheLoadingSceneIntoALevel) {
  // What the last run downloaded: the roller painter.
  std::ofstream(data.path() / ("pluvo__" COATWORK_VERSION)) << R"({"game_settings": {"roller_type": 2}})";
  Game g(data.path());
  game::PluvoApp::init();
  engine::SceneManager::get().loadSceneNow(game::startScene());
  ASSERT_NE(engine::findObjectOfType<game::LoadingController>(), nullptr);
  g.seconds(2.0);
  EXPECT_TRUE(game::Pluvo::isInitialized());
  EXPECT_EQ(engine::findObjectOfType<game::GameplayController>(), nullptr) << "the bar is not full yet";
  g.seconds(1.5);  // the rest of the bar and the fade's darkening
  ASSERT_NE(engine::findObjectOfType<game::GameplayController>(), nullptr);
  EXPECT_EQ(engine::SceneManager::get().activeSceneName(), "GameplayScene");
  g.seconds(1.0);
  EXPECT_EQ(engine::findObjectOfType<game::Fader>(), nullptr) << "the fade has cleared";
  EXPECT_EQ(game::Var::getCurrentCharacterType(), game::Var::ROLLER);
  EXPECT_FALSE(g.gc().levelStarted);
  g.playLevel();
  EXPECT_EQ(game::Var::getLevel(), 2);
}

}  // namespace
