// The wall catalogue against a small asset tree of its own: every size folder that
// generation can reach, each with twelve templates and a filled variant.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>

#include <fstream>
#include <map>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/platform/Prefs.hpp"
#include "game/kit/Pluvo.hpp"
#include "game/level/LevelsFromLauncher.hpp"
#include "game/level/WallCatalogue.hpp"
#include "game/scenes/GameComponents.hpp"
#include "support/TestRuntime.hpp"

using namespace game;
namespace fs = std::filesystem;

namespace {

const std::map<int, std::pair<int, int>> widthTable = {{4, {4, 7}},   {5, {5, 10}}, {6, {6, 8}},
                                                       {7, {5, 8}},   {8, {6, 9}},  {9, {5, 7}},
                                                       {10, {7, 10}}, {11, {6, 8}}, {12, {7, 8}}};

class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every folder of the width table with twelve templates each, all a copy of one shipped
    // wall (the catalogue judges paths, not puzzles), beside the shipped parts they use.
    game::registerGameComponents();
    const fs::path shipped = COATWORK_DEFAULT_ASSETS;
    // (Copies: the resource store reads nothing through a link that leaves its folder.)
    for (const char* part : {"Fixtures", "Painter", "Tiles", "House", "Characters", "Meshes", "Textures"})
      if (fs::exists(shipped / part)) fs::copy(shipped / part, assets.path() / part, fs::copy_options::recursive);
    std::ifstream in(shipped / "Walls" / "4x4" / "1.json");
    const std::string wall((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(wall.empty());
    for (const auto& [h, range] : widthTable)
      for (int w = range.first; w <= range.second; ++w)
        for (const char* sub : {"", "filled/"}) {
          const fs::path dir = assets.path() / "Walls" / (std::to_string(h) + "x" + std::to_string(w)) / sub;
          fs::create_directories(dir);
          for (int n = 1; n <= 12; ++n) std::ofstream(dir / (std::to_string(n) + ".json")) << wall;
        }
    engine::Resources::setRoot(assets.path());
    engine::Prefs::open(data.path() / "prefs.db");
    engine::Random::setSeed(1234);
  }
  void TearDown() override {
    engine::Prefs::close();
    engine::Resources::setRoot(COATWORK_DEFAULT_ASSETS);
    Pluvo::resetRemoteConfig();
  }
  void setCatalogue(const std::string& houses, const std::string& banned = "{\"banned_walls\":[]}") {
    RemoteConfig doc;
    doc.game_settings.levels_from_launchcer = houses;
    doc.game_settings.banned_walls = banned;
    Pluvo::setRemoteConfig(doc);
  }
  static std::vector<std::string> row(int level) {
    const auto& r = WallCatalogue::fixedTable()[static_cast<std::size_t>(level - 1)];
    return {r.begin(), r.end()};
  }
  std::vector<std::string> stored(const char* prefix) {
    std::vector<std::string> v;
    for (int i = 1; i <= 4; ++i) v.push_back(engine::Prefs::getString(prefix + std::to_string(i)));
    return v;
  }
  testsupport::TempDir assets, data;
};

// The fixed houses of the first eleven levels, typed from the game's design.
const std::vector<std::vector<std::string>> designedFirstLevels = {
    {"Walls/4x4/1", "Walls/4x5/12", "Walls/4x4/filled/1", "Walls/4x5/filled/2"},
    {"Walls/4x5/9", "Walls/4x5/8", "Walls/4x5/7", "Walls/4x5/filled/2"},
    {"Walls/4x5/11", "Walls/4x5/5", "Walls/4x5/10", "Walls/4x5/filled/2"},
    {"Walls/7x5/3", "Walls/7x5/4", "Walls/7x5/filled/1", "Walls/7x5/filled/2"},
    {"Walls/5x6/2", "Walls/5x8/1", "Walls/5x6/filled/3", "Walls/5x8/filled/2"},
    {"Walls/7x6/5", "Walls/7x6/3", "Walls/7x6/7", "Walls/7x6/filled/2"},
    {"Walls/5x8/7", "Walls/5x8/2", "Walls/5x8/filled/2", "Walls/5x8/filled/1"},
    {"Walls/8x8/6", "Walls/8x7/8", "Walls/8x8/1", "Walls/8x7/filled/2"},
    {"Walls/10x7/6", "Walls/10x7/2", "Walls/10x7/filled/3", "Walls/10x7/filled/2"},
    {"Walls/6x6/3", "Walls/6x6/1", "Walls/6x6/5", "Walls/6x6/filled/2"},
    {"Walls/12x7/6", "Walls/12x7/1", "Walls/12x7/filled/2", "Walls/12x7/filled/3"},
};

TEST_F(Catalogue, DefaultsGiveTheFixedHousesOfTheFirstLevels) {
  for (int level = 1; level <= 11; ++level)
    EXPECT_EQ(WallCatalogue::getHouseWalls(level), designedFirstLevels[static_cast<std::size_t>(level - 1)]) << level;
  EXPECT_EQ(stored("wall_"), std::vector<std::string>(4, ""));
  ASSERT_TRUE(LevelsFromLauncher::housesData.has_value());
  EXPECT_EQ(LevelsFromLauncher::housesData->houses.size(), 1u);
}

TEST_F(Catalogue, EntriesWithAnEmptyOrUnknownPathArePassedOver) {
  const std::string house20 = R"(["Walls/5x6/1","Walls/5x7/2","Walls/5x6/filled/3","Walls/5x7/filled/4"])";
  setCatalogue(R"({"houses":[
      {"level":3,"walls":["Walls/4x5/1","Walls/4x5/2","","Walls/4x5/4"]},
      {"level":3,"walls":["Walls/4x5/1","Walls/4x5/2","Walls/4x5/3","Walls/4x5/4"]},
      {"level":4,"walls":["Walls/4x5/1","Walls/4x5/2","Walls/4x5/3"]},
      {"level":5,"walls":["Walls/4x5/1","Walls/4x5/2","Walls/4x5/99","Walls/4x5/4"]},
      {"level":6,"walls":["Walls/4x5/1","../../etc/passwd","Walls/4x5/3","Walls/4x5/4"]},
      {"level":20,"walls":)" +
               house20 + "}]}");
  engine::LogCapture log;
  EXPECT_EQ(WallCatalogue::getHouseWalls(3),
            (std::vector<std::string>{"Walls/4x5/1", "Walls/4x5/2", "Walls/4x5/3", "Walls/4x5/4"}));
  EXPECT_EQ(WallCatalogue::getHouseWalls(4), row(4));  // three walls: not a house
  EXPECT_EQ(WallCatalogue::getHouseWalls(5), row(5));  // names no template
  EXPECT_TRUE(log.contains("\"Walls/4x5/99\" names no wall template"));
  EXPECT_EQ(WallCatalogue::getHouseWalls(6), row(6));  // unsafe path
  for (int start = 0; start < 3; ++start)
    EXPECT_EQ(WallCatalogue::getHouseWalls(20),
              (std::vector<std::string>{"Walls/5x6/1", "Walls/5x7/2", "Walls/5x6/filled/3", "Walls/5x7/filled/4"}));
  EXPECT_EQ(stored("wall_"), std::vector<std::string>(4, ""));
}

TEST_F(Catalogue, AGeneratedHouseIsRememberedUntilItsLevelIsDone) {
  engine::LogCapture log;
  const auto first = WallCatalogue::getHouseWalls(12);
  ASSERT_EQ(first.size(), 4u);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(log.contains("WALL " + std::to_string(i + 1) + " " + first[static_cast<std::size_t>(i)]));
  EXPECT_EQ(stored("wall_"), first);
  EXPECT_EQ(stored("previous_wall_"), first);
  // Leaving and coming back before the level is done: the same house, nothing drawn.
  engine::Prefs::close();
  engine::Prefs::open(data.path() / "prefs.db");
  const std::size_t linesBefore = log.lines().size();
  EXPECT_EQ(WallCatalogue::getHouseWalls(12), first);
  EXPECT_EQ(log.lines().size(), linesBefore);

  // The level is completed: the next house repeats no wall in its place.
  for (int i = 1; i <= 4; ++i) engine::Prefs::setString("wall_" + std::to_string(i), "");
  const auto second = WallCatalogue::getHouseWalls(13);
  for (int i = 0; i < 4; ++i) EXPECT_NE(second[static_cast<std::size_t>(i)], first[static_cast<std::size_t>(i)]);
  EXPECT_EQ(stored("previous_wall_"), second);
}

TEST_F(Catalogue, ARememberedHouseThatNoLongerLoadsIsReplaced) {
  const std::vector<std::string> gone = {"Walls/4x4/1", "Walls/4x5/2", "Walls/4x4/filled/77", "Walls/4x5/filled/4"};
  for (int i = 0; i < 4; ++i)
    engine::Prefs::setString("wall_" + std::to_string(i + 1), gone[static_cast<std::size_t>(i)]);
  engine::LogCapture log;
  const auto walls = WallCatalogue::getHouseWalls(30);
  EXPECT_NE(walls, gone);
  EXPECT_TRUE(log.contains("remembered house: \"Walls/4x4/filled/77\" names no wall template"));
  for (const auto& w : walls) EXPECT_TRUE(WallCatalogue::namesTemplate(w)) << w;
}

// A remembered house is played again only when every path names a playable wall: a roof, a
// screen or a missing file is named in the log with its reason, and a new house is drawn and
// remembered in its place.
TEST_F(Catalogue, ARememberedHouseNamingSomethingElseThanAWallIsReplacedAndStored) {
  fs::create_directories(assets.path() / "Roofs");
  fs::copy(fs::path(COATWORK_DEFAULT_ASSETS) / "Roofs" / "FlatRoof.json", assets.path() / "Roofs" / "FlatRoof.json");
  fs::create_directories(assets.path() / "UI");
  fs::copy(fs::path(COATWORK_DEFAULT_ASSETS) / "UI" / "Menu.json", assets.path() / "UI" / "Menu.json");
  struct Case {
    const char* path;
    const char* reason;
  };
  const Case cases[] = {{"Roofs/FlatRoof", "\"Roofs/FlatRoof\" is not a wall template"},
                        {"UI/Menu", "\"UI/Menu\" is not a wall template"},
                        {"Walls/5x6/13", "\"Walls/5x6/13\" names no wall template"}};
  for (const Case& c : cases) {
    const std::vector<std::string> remembered = {"Walls/5x6/1", "Walls/5x7/2", c.path, "Walls/5x7/filled/4"};
    for (int i = 0; i < 4; ++i)
      engine::Prefs::setString("wall_" + std::to_string(i + 1), remembered[static_cast<std::size_t>(i)]);
    engine::LogCapture log;
    const auto walls = WallCatalogue::getHouseWalls(25);
    EXPECT_TRUE(log.contains(std::string("remembered house: ") + c.reason)) << c.path;
    EXPECT_NE(walls, remembered) << c.path;
    for (const auto& w : walls) EXPECT_TRUE(WallCatalogue::namesWall(w)) << w;
    EXPECT_EQ(stored("wall_"), walls) << "the new house is remembered, so the next start plays it again";
    EXPECT_EQ(WallCatalogue::getHouseWalls(25), walls);
  }
}

// The house is remembered in one commit: a kill after the second of its eight keys leaves the
// store as it was.
TEST_F(Catalogue, ARememberedHouseIsNeverHalfWritten) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int rows = 0;
    engine::Prefs::setRowWrittenHookForTests([&rows](const std::string&) {
      if (++rows == 2) ::kill(::getpid(), SIGKILL);
    });
    WallCatalogue::getHouseWalls(12);
    _exit(0);  // not reached: the kill comes while the house is written
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  engine::Prefs::close();
  engine::Prefs::open(data.path() / "prefs.db");
  EXPECT_EQ(stored("wall_"), std::vector<std::string>(4, ""));
  EXPECT_EQ(stored("previous_wall_"), std::vector<std::string>(4, ""));
}

// The verdict on a wall is remembered for speed, but a file changed since (the wall editor
// saves during a run) is judged again.
TEST_F(Catalogue, AWallChangedOnDiskIsJudgedAgain) {
  const fs::path file = assets.path() / "Walls" / "5x6" / "1.json";
  EXPECT_TRUE(WallCatalogue::namesWall("Walls/5x6/1"));
  std::ofstream(file) << R"({"name": "1", "components": []})";
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
  std::string why;
  EXPECT_FALSE(WallCatalogue::namesWall("Walls/5x6/1", &why));
  EXPECT_NE(why.find("is not a wall template"), std::string::npos) << why;
}

TEST_F(Catalogue, GeneratedHousesKeepTheirShapeAndRules) {
  // Ban a whole folder's picks and check the draws over many levels.
  setCatalogue("", R"({"banned_walls":["Walls/4x4/1","Walls/4x4/2","Walls/5x5/filled/1"]})");
  std::set<std::string> seen;
  for (int i = 0; i < 400; ++i) {
    const int level = 12 + i % 20;
    const auto w = WallCatalogue::generateHouseWalls(level);
    ASSERT_EQ(w.size(), 4u);
    auto folder = [](const std::string& p) { return p.substr(0, p.rfind('/') + 1); };
    auto plain = [](std::string f) {
      const auto pos = f.find("filled/");
      return pos == std::string::npos ? f : f.erase(pos, 7);
    };
    EXPECT_EQ(plain(folder(w[2])), folder(w[0]));
    EXPECT_EQ(plain(folder(w[3])), folder(w[1]));
    if (level < 15) {
      EXPECT_NE(w[3].find("/filled/"), std::string::npos) << "below the beginner threshold";
    }
    // Only the first seven of twelve templates are picked.
    for (const auto& p : w) {
      const int n = std::stoi(p.substr(p.rfind('/') + 1));
      EXPECT_GE(n, 1);
      EXPECT_LE(n, 7);
    }
    engine::Prefs::deleteKey("wall_1");
    const auto house = WallCatalogue::getHouseWalls(level);
    for (const auto& p : house) {
      seen.insert(p);
      EXPECT_NE(p, "Walls/4x4/1");
      EXPECT_NE(p, "Walls/4x4/2");
      EXPECT_NE(p, "Walls/5x5/filled/1");
    }
    EXPECT_EQ(std::set<std::string>(house.begin(), house.end()).size(), 4u);
  }
  EXPECT_GT(seen.size(), 50u);
}

TEST_F(Catalogue, WidthTable) {
  EXPECT_EQ(WallCatalogue::getWallWidth(3), 7);
  EXPECT_EQ(WallCatalogue::getWallWidth(13), 7);
  EXPECT_EQ(WallCatalogue::wallWidths(3).lo, 7);
  EXPECT_EQ(WallCatalogue::wallWidths(13).hi, 7);
  for (const auto& [h, range] : widthTable) {
    // The table the content tools read is the one the draw uses.
    EXPECT_EQ(WallCatalogue::wallWidths(h).lo, range.first) << h;
    EXPECT_EQ(WallCatalogue::wallWidths(h).hi, range.second) << h;
    std::map<int, int> counts;
    for (int i = 0; i < 2000; ++i) ++counts[WallCatalogue::getWallWidth(h)];
    EXPECT_EQ(counts.begin()->first, range.first) << h;
    EXPECT_EQ(counts.rbegin()->first, range.second) << h;
    const double expected = 2000.0 / (range.second - range.first + 1);
    double chi2 = 0;
    for (const auto& [w, c] : counts) chi2 += (c - expected) * (c - expected) / expected;
    EXPECT_LT(chi2, 25.0) << "height " << h << ": widths are not equally likely";
  }
}

TEST_F(Catalogue, ThirdWallChanceDependsOnTheHeight) {
  // With chance 40: a height of 6 or less keeps the third wall plain with 70 %, 7 and more with 40 %.
  RemoteConfig doc;
  doc.game_settings.max_level_height = 12;
  Pluvo::setRemoteConfig(doc);
  int low = 0, lowPlain = 0, high = 0, highPlain = 0;
  for (int i = 0; i < 6000; ++i) {
    const auto w = WallCatalogue::generateHouseWalls(40);
    const int height = std::stoi(w[0].substr(6));
    const bool plain = w[2].find("/filled/") == std::string::npos;
    (height <= 6 ? low : high)++;
    if (plain) (height <= 6 ? lowPlain : highPlain)++;
  }
  EXPECT_NEAR(static_cast<double>(lowPlain) / low, 0.70, 0.04);
  EXPECT_NEAR(static_cast<double>(highPlain) / high, 0.40, 0.03);
}

TEST_F(Catalogue, WhenNoHousePassesTheRulesAreRelaxedAndTheGameGoesOn) {
  // Every template of the reachable folders banned: the draw loop must end.
  std::string banned = "{\"banned_walls\":[";
  for (const auto& [h, range] : widthTable)
    for (int w = range.first; w <= range.second; ++w)
      for (const char* sub : {"", "filled/"})
        for (int n = 1; n <= 12; ++n)
          banned += "\"Walls/" + std::to_string(h) + "x" + std::to_string(w) + "/" + sub + std::to_string(n) + "\",";
  banned.back() = ']';
  banned += "}";
  setCatalogue("", banned);
  engine::LogCapture log;
  const auto walls = WallCatalogue::getHouseWalls(50);
  EXPECT_EQ(walls.size(), 4u);
  EXPECT_TRUE(log.contains("banned walls are allowed again"));
  for (const auto& w : walls) EXPECT_TRUE(WallCatalogue::namesTemplate(w));
}

TEST_F(Catalogue, WithoutContentAFixedHouseIsPlayed) {
  testsupport::TempDir empty;
  engine::Resources::setRoot(empty.path());
  engine::LogCapture log;
  const auto walls = WallCatalogue::getHouseWalls(12);
  EXPECT_EQ(walls, row(1));
  EXPECT_TRUE(log.contains("playing a fixed house"));
}

}  // namespace
