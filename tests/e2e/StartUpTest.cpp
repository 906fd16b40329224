// What a start of the game decides: the random seed, the first-run sound setting, a level
// number at the top of its range, and content with nothing playable in it.

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "e2e/GameplayHarness.hpp"
#include "engine/core/Time.hpp"
#include "game/state/Var.hpp"
#include "game/ui/SoundSingleton.hpp"
#include "support/AssetsCopy.hpp"

namespace {

using e2e::Game;

// Without --seed every launch draws its own houses (three launches at a generated level do not
// all meet the same house) and says which seed it drew.
TEST(StartUp, LaunchesWithoutASeedDrawDifferentHouses) {
  std::set<std::vector<std::string>> houses;
  for (int launch = 0; launch < 3; ++launch) {
    testsupport::TempDir dir;
    engine::LogCapture log;
    Game g(dir.path(), std::nullopt);
    EXPECT_TRUE(log.contains("random: seed ")) << "the seed is logged so the run can be replayed";
    engine::Prefs::setInt("level", 30);
    g.load();
    g.step();
    houses.insert(g.gc().wallPaths);
  }
  EXPECT_GT(houses.size(), 1u);
}

// The configured first-run sound setting is applied on the first start only: a player who
// turns the sound back on keeps it on at every later start.
TEST(StartUp, TheConfiguredSoundSettingIsAppliedOnceAndThePlayersChoiceStays) {
  testsupport::TempDir dir;
  {
    Game g(dir.path());
    game::RemoteConfig doc;
    doc.game_settings.sound_enabled = 0;
    game::Pluvo::setRemoteConfig(doc);
    g.load();
    g.step(2);
    ASSERT_NE(game::SoundSingleton::Instance(), nullptr);
    EXPECT_FALSE(game::SoundSingleton::is_soundEnabled()) << "the first start applies the configured off";
    EXPECT_EQ(engine::Prefs::getInt("abTestSounds", 0), 1);
    game::SoundSingleton::Instance()->setSoundEnabled(true);  // the player's own choice
  }
  {
    Game g(dir.path());
    game::RemoteConfig doc;
    doc.game_settings.sound_enabled = 0;
    game::Pluvo::setRemoteConfig(doc);
    g.load();
    g.step(2);
    EXPECT_TRUE(game::SoundSingleton::is_soundEnabled()) << "a later start keeps the player's choice";
  }
  game::Pluvo::resetRemoteConfig();
}

// Completing the level with the highest number stays at that number instead of wrapping.
TEST(StartUp, TheHighestLevelNumberDoesNotWrap) {
  testsupport::TempDir dir;
  Game g(dir.path());
  engine::Prefs::setInt("level", INT_MAX);
  g.load();
  g.step();
  ASSERT_EQ(g.gc().level, INT_MAX);
  g.gc().onLevelCompleted();
  EXPECT_EQ(game::Var::getLevel(), INT_MAX);
  EXPECT_EQ(engine::Prefs::getString("wall_1"), "");
}

// Content from which no house can be built, not even the first level's, ends the run with an
// error line and exit code 3 at the start of the level, headless and with the autoplay, instead
// of leaving an empty scene that waits for a tap for ever.
TEST(StartUp, NothingPlayableEndsTheRunWithAnError) {
  struct Case {
    const char* what;
    bool copyShipped;
    std::vector<const char*> removed;
    const char* brokenWall;  // written as Walls/4x4/1 when set
    const char* cause;       // a line logged before the error
  } cases[] = {
      {"no walls", true, {"Walls"}, nullptr, "house: the first house does not load either; no house is built"},
      {"a broken wall only",
       true,
       {"Walls"},
       R"({"name": "1", "components": [)",
       "house: the first house does not load either; no house is built"},
      {"a wall that does not make a board",
       true,
       {"Walls"},
       R"({"name": "1", "components": []})",
       "house: the first house does not load either; no house is built"},
      {"a house part missing",
       true,
       {"Roofs/HouseBase.json"},
       nullptr,
       "house: a house part is missing from the content; no house is built"},
      {"no content at all", false, {}, nullptr, "house: a house part is missing from the content; no house is built"},
  };
  for (const Case& c : cases) {
    for (const bool autoplay : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (autoplay ? ", with the autoplay" : ""));
      testsupport::AssetsCopy assets(c.copyShipped);
      for (const char* r : c.removed) assets.remove(r);
      if (c.brokenWall) assets.write("Walls/4x4/1.json", c.brokenWall);
      assets.use();
      testsupport::TempDir dir;
      engine::LogCapture log;
      Game g(dir.path());
      if (autoplay) game::Autoplay::install(*g.input, 1);
      g.load();
      // As `coatwork --headless --frames 600` runs it: a run that goes on is cut off there,
      // with exit code 0.
      g.runtime->setMaxFrames(600);
      EXPECT_EQ(g.runtime->run(), game::GameplayController::nothingPlayableExitCode);
      EXPECT_EQ(game::GameplayController::nothingPlayableExitCode, 3);
      EXPECT_LE(engine::Time::frameCount(), 2) << "it ends in the first frame";
      EXPECT_TRUE(log.contains(c.cause));
      EXPECT_TRUE(log.contains("level: nothing to play: no house can be built from the content in " +
                               assets.root().string() + " (not for level 1, nor the first level's); quitting"));
    }
  }
}

}  // namespace
