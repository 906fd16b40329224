/*
 * Checks what game::Var derives from stored and remote settings: the level and its paint colour,
 * the character, the platform queries and JSON parsing. The level lives in a preferences file
 * opened in a temporary directory made for each test, so a test sees just the levels it stored
 * itself. The roller type and the platform are process-wide, set through Pluvo and Device, and are
 * put back after each test. Most cases are rows of a table run in a loop, with the input in the
 * failure message.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/Prefs.hpp"
#include "game/kit/Pluvo.hpp"
#include "game/state/Var.hpp"
#include "support/TestRuntime.hpp"

using namespace game;

namespace {

class VarTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Prefs::open(dir.path() / "prefs.db"); }
  // The file is closed while its directory still exists, since dir is destroyed after TearDown.
  // The other two calls undo global state that the next test would otherwise inherit.
  void TearDown() override {
    engine::Prefs::close();
    Pluvo::resetRemoteConfig();
    engine::Device::setPlatform(engine::PlatformKind::Desktop);
  }
  testsupport::TempDir dir;
};

TEST_F(VarTest, LevelPaintColours) {
  EXPECT_EQ(Var::getLevel(), 1);
  EXPECT_EQ(Var::getEnviromentColor(), Var::SKY_BLUE);
  // The paints repeat every five levels, counted from 1: level 6 is sky blue like level 1, level
  // 10 violet like 5, and level 14 red, as (14 - 1) % 5 = 3 is also the place of level 4.
  const std::pair<int, Var::WALL_PAINT> table[] = {{1, Var::SKY_BLUE}, {2, Var::ROSE},   {3, Var::GREEN},
                                                   {4, Var::RED},      {5, Var::VIOLET}, {6, Var::SKY_BLUE},
                                                   {10, Var::VIOLET},  {14, Var::RED}};
  for (auto [level, paint] : table) {
    Var::setLevel(level);
    EXPECT_EQ(Var::getEnviromentColor(), paint) << "level " << level;
    EXPECT_EQ(Var::getLevelColor(level), paint) << "level " << level << ", asked by number";
  }
}

TEST_F(VarTest, StoredLevelBelowOneIsPlayedAsLevelOne) {
  engine::LogCapture log;
  for (int bad : {0, -3, -2147483647}) {
    Var::setLevel(bad);
    EXPECT_EQ(Var::getLevel(), 1);
    EXPECT_EQ(Var::getEnviromentColor(), Var::SKY_BLUE);
    EXPECT_EQ(Var::getLevelColor(bad), Var::SKY_BLUE);
  }
  EXPECT_TRUE(log.contains("below 1"));
}

TEST_F(VarTest, BadStoredLevelIsReportedOncePerValue) {
  engine::LogCapture log;
  Var::setLevel(-5);
  // Ten reads of the same bad value may log one line, because the level is read often. The total
  // of 2 further down is one line for -5 and one for 0.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Var::getLevel(), 1);
  EXPECT_EQ(log.count("stored level -5 is below 1"), 1);
  Var::setLevel(0);  // another bad value is news
  for (int i = 0; i < 3; ++i) Var::getLevel();
  EXPECT_EQ(log.count("stored level 0 is below 1"), 1);
  EXPECT_EQ(log.count("below 1"), 2);
}

TEST_F(VarTest, NextLevelSaturatesAtTheHighestNumber) {
  EXPECT_EQ(Var::nextLevel(1), 2);
  // 2147483646 still has a successor, the highest int. Adding 1 to that one would overflow, so
  // nextLevel returns it unchanged.
  EXPECT_EQ(Var::nextLevel(2147483646), 2147483647);
  EXPECT_EQ(Var::nextLevel(2147483647), 2147483647);
}

// Both colour tables, every row, typed from the game's design (red, green, blue of 255).
TEST_F(VarTest, EveryRowOfBothColourTables) {
  struct Row {
    Var::WALL_PAINT paint;
    int wall[3];
    int painter[3];
  };
  const Row rows[] = {
      {Var::ROSE, {248, 95, 209}, {213, 52, 190}},     {Var::RED, {255, 80, 80}, {213, 49, 48}},
      {Var::SKY_BLUE, {18, 187, 255}, {20, 137, 255}}, {Var::VIOLET, {154, 102, 254}, {120, 74, 232}},
      {Var::GREEN, {2, 210, 134}, {3, 164, 93}},
  };
  // The comparison is exact, so a channel must come out as the very float that c / 255.0f gives
  // here. Alpha is 1 in all rows.
  const auto rgb = [](const int(&c)[3]) { return glm::vec4(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f); };
  for (const Row& r : rows) {
    EXPECT_EQ(Var::getWallColor(r.paint), rgb(r.wall)) << "wall colour of " << r.paint;
    EXPECT_EQ(Var::getPainterColor(r.paint), rgb(r.painter)) << "painter colour of " << r.paint;
  }
  // The numbers the colours are stored and compared by.
  EXPECT_EQ(int(Var::ROSE), 0);
  EXPECT_EQ(int(Var::RED), 1);
  EXPECT_EQ(int(Var::SKY_BLUE), 2);
  EXPECT_EQ(int(Var::VIOLET), 3);
  EXPECT_EQ(int(Var::GREEN), 4);
}

TEST_F(VarTest, ColourTablesAndOutOfRangeValues) {
  EXPECT_EQ(Var::getWallColor(Var::RED), glm::vec4(1.0f, 80 / 255.0f, 80 / 255.0f, 1.0f));
  // Paints run from 0 to 4. A number outside that range, such as 7 or -1, gets the red row in
  // either table.
  EXPECT_EQ(Var::getWallColor(static_cast<Var::WALL_PAINT>(7)), Var::getWallColor(Var::RED));
  EXPECT_EQ(Var::getPainterColor(static_cast<Var::WALL_PAINT>(-1)), Var::getPainterColor(Var::RED));
  EXPECT_EQ(Var::getWallColor(Var::SKY_BLUE), glm::vec4(18 / 255.0f, 187 / 255.0f, 1.0f, 1.0f));
  EXPECT_EQ(Var::getPainterColor(Var::SKY_BLUE), glm::vec4(20 / 255.0f, 137 / 255.0f, 1.0f, 1.0f));
}

TEST_F(VarTest, CharacterFollowsTheClampedRollerType) {
  // Types 1 to 4 map one to one. Lower values count as 1 and higher ones as 4, so -9 gives the
  // sponge and 99 the ball.
  const std::pair<int, Var::CHARACTER_TYPE> table[] = {{1, Var::SPONGE}, {2, Var::ROLLER}, {3, Var::BUCKED},
                                                       {4, Var::BALL},   {0, Var::SPONGE}, {-9, Var::SPONGE},
                                                       {5, Var::BALL},   {99, Var::BALL}};
  for (auto [roller, character] : table) {
    RemoteConfig doc;
    doc.game_settings.roller_type = roller;
    Pluvo::setRemoteConfig(doc);
    EXPECT_EQ(Var::getCurrentCharacterType(), character) << "roller type " << roller;
  }
}

TEST_F(VarTest, PlatformChecks) {
  EXPECT_FALSE(Var::IsMobile());
  engine::Device::setPlatform(engine::PlatformKind::Ios);
  EXPECT_TRUE(Var::IsMobile());
  EXPECT_FALSE(Var::IsAndroid());
  engine::Device::setPlatform(engine::PlatformKind::Android);
  EXPECT_TRUE(Var::IsMobile());
  EXPECT_TRUE(Var::IsAndroid());
}

// The default entry shows whether parsing touched the list. A result that still holds "default"
// was left as constructed.
struct Banned {
  std::vector<std::string> banned_walls{"default"};
  template <class V>
  static void describe(V& v) {
    v("banned_walls", &Banned::banned_walls);
  }
};

TEST_F(VarTest, ParseJson) {
  EXPECT_FALSE(Var::ParseJson<Banned>("").has_value());
  engine::LogCapture log;
  // Text cut off before its closing brackets still yields a value, with the defaults in it; empty
  // text yields none. So has_value() alone does not tell that parsing succeeded.
  auto broken = Var::ParseJson<Banned>("{\"banned_walls\": [\"a\"");
  ASSERT_TRUE(broken.has_value());
  EXPECT_EQ(broken->banned_walls, std::vector<std::string>{"default"});
  auto good = Var::ParseJson<Banned>("{\"banned_walls\": [\"Walls/4x4/1\"]}");
  ASSERT_TRUE(good.has_value());
  EXPECT_EQ(good->banned_walls, std::vector<std::string>{"Walls/4x4/1"});
}

}  // namespace
