// What a start of the game decides: the random seed, the first-run sound setting, and a level
// number at the top of its range.

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "e2e/GameplayHarness.hpp"
#include "game/state/Var.hpp"
#include "game/ui/SoundSingleton.hpp"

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

}  // namespace
