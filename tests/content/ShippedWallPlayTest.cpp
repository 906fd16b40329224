// How the shipped walls play, beyond being solvable: no two walls of a size are the same
// puzzle, the walls generated houses pick are not sweep-like, the filled walls are harder
// than the plain ones for the two swipers too, and the fixed levels rise gently into the
// generated houses. The swipers' figures of every wall come from docs/wall-report.md (the
// wall check writes them); here one folder of each height is played again and must agree,
// so a report left behind by changed walls fails.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ContentWorld.hpp"
#include "engine/core/Prefab.hpp"
#include "game/editor/PuzzleIdentity.hpp"
#include "game/editor/SwipeSimulation.hpp"
#include "game/level/WallCatalogue.hpp"
#include "game/puzzle/Solver.hpp"
#include "game/puzzle/WallLayout.hpp"

namespace {

using contenttest::ContentWorld;

// The widths the level catalogue draws for each height, typed from its width table.
const std::map<int, std::vector<int>> widthTable = {
    {4, {4, 5, 6, 7}}, {5, {5, 6, 7, 8, 9, 10}}, {6, {6, 7, 8}},  {7, {5, 6, 7, 8}}, {8, {6, 7, 8, 9}},
    {9, {5, 6, 7}},    {10, {7, 8, 9, 10}},      {11, {6, 7, 8}}, {12, {7, 8}},
};
constexpr int templates = 12;
constexpr int pickedByHouses = 7;  // generated houses never pick the last five of twelve
// The swipers' games per wall and their seed, as the wall check plays them.
constexpr int swipeGames = 100;
constexpr std::uint64_t swipeSeed = 1;

struct Wall {
  std::string path;
  game::GridLayout grid;
  game::GridCell start;
};

// A template read the way the game reads it: the resource store and the wall layout.
std::optional<Wall> readWall(const std::string& path) {
  const engine::Prefab* prefab = engine::Resources::load(path);
  if (!prefab) return std::nullopt;
  std::string error;
  const auto layout = game::WallLayout::fromTemplate(*prefab, error);
  if (!layout || !layout->grid() || !layout->startCell()) return std::nullopt;
  return Wall{path, *layout->grid(), *layout->startCell()};
}

std::string folderOf(int h, int w, bool filled) {
  return "Walls/" + std::to_string(h) + "x" + std::to_string(w) + (filled ? "/filled" : "");
}

std::vector<Wall> folderWalls(int h, int w, bool filled) {
  std::vector<Wall> out;
  for (int n = 1; n <= templates; ++n) {
    const std::string path = folderOf(h, w, filled) + "/" + std::to_string(n);
    auto wall = readWall(path);
    if (!wall) {
      ADD_FAILURE() << path << " does not read as a wall";
      continue;
    }
    out.push_back(std::move(*wall));
  }
  return out;
}

int minimalMoves(const Wall& w) {
  const game::Solver solver(w.grid);
  return solver.minimalMoveCount(w.start, solver.startPainted(w.start)).value_or(-1);
}

// The report's per-wall rows: "| 4x5 | ... | list | mean | list | mean |" under a heading.
struct ReportRow {
  std::vector<int> plain, filled;
};
using ReportTable = std::map<std::string, ReportRow>;  // "4x5" -> row

std::vector<int> numbers(const std::string& cell) {
  std::vector<int> out;
  std::istringstream in(cell);
  for (int v = 0; in >> v;) out.push_back(v);
  return out;
}

std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream in(line);
  std::getline(in, cell, '|');  // before the first bar
  while (std::getline(in, cell, '|')) out.push_back(cell);
  if (!out.empty() && out.back().find_first_not_of(' ') == std::string::npos) out.pop_back();
  return out;
}

// The tables of the report: "Minimal moves", "Random swiper", "Greedy swiper".
std::map<std::string, ReportTable> readReport() {
  std::ifstream file(contenttest::shippedAssets().parent_path() / "docs" / "wall-report.md");
  std::map<std::string, ReportTable> out;
  std::string heading, line;
  while (std::getline(file, line)) {
    if (line.rfind("## Minimal moves", 0) == 0) heading = "moves";
    if (line.rfind("### Random swiper", 0) == 0) heading = "random";
    if (line.rfind("### Greedy swiper", 0) == 0) heading = "greedy";
    if (line.rfind("## Fixed levels", 0) == 0) heading.clear();
    if (heading.empty() || line.rfind("| ", 0) != 0 || line.find('x') == std::string::npos) continue;
    const auto c = cells(line);
    // moves and the random swiper: size, plain, mean, filled, mean; the greedy swiper: size,
    // budget, plain, mean, filled, mean
    const std::size_t first = heading == "greedy" ? 2 : 1;
    if (c.size() < first + 4) continue;
    std::string size = c[0];
    size.erase(0, size.find_first_not_of(' '));
    size.erase(size.find_last_not_of(' ') + 1);
    out[heading][size] = {numbers(c[first]), numbers(c[first + 2])};
  }
  return out;
}

double mean(const std::vector<int>& v) {
  double s = 0;
  for (int x : v) s += x;
  return v.empty() ? 0.0 : s / static_cast<double>(v.size());
}

class ShippedWallPlay : public ::testing::TestWithParam<int> {};

TEST_P(ShippedWallPlay, NoTwoWallsOfASizeAreTheSamePuzzleAndHousesPickNoSweepLikeWall) {
  ContentWorld world;
  const int h = GetParam();
  for (int w : widthTable.at(h)) {
    std::map<std::string, std::string> puzzles;
    for (bool filled : {false, true}) {
      const auto walls = folderWalls(h, w, filled);
      for (std::size_t i = 0; i < walls.size(); ++i) {
        const Wall& wall = walls[i];
        const auto [known, fresh] = puzzles.emplace(game::PuzzleIdentity::key(wall.grid, wall.start), wall.path);
        EXPECT_TRUE(fresh) << wall.path << " is the same puzzle as " << known->second;
        if (i >= static_cast<std::size_t>(pickedByHouses)) continue;
        // Sweep-like: one slide the painter can make paints a third of the free cells.
        const int free = wall.grid.freeCells().count();
        const int longest = game::SwipeSimulation(wall.grid).longestSlide(wall.start);
        EXPECT_LT(3 * longest, free) << wall.path << ": generated houses pick it, and one slide paints " << longest
                                     << " of its " << free << " free cells";
      }
      world.flush();
    }
  }
}

TEST_P(ShippedWallPlay, TheReportHoldsTheirFiguresAndFilledIsHarderForBothSwipers) {
  ContentWorld world;
  const auto report = readReport();
  ASSERT_EQ(report.size(), 3u) << "docs/wall-report.md lacks its tables (run: walls check ... --report)";
  const int h = GetParam();
  const auto& widths = widthTable.at(h);
  for (int w : widths) {
    const std::string size = std::to_string(h) + "x" + std::to_string(w);
    SCOPED_TRACE(size);
    ASSERT_TRUE(report.at("moves").count(size) && report.at("random").count(size) && report.at("greedy").count(size));
    const ReportRow& random = report.at("random").at(size);
    const ReportRow& greedy = report.at("greedy").at(size);
    for (bool filled : {false, true}) {
      const auto walls = folderWalls(h, w, filled);
      std::vector<int> moves;
      for (const Wall& wall : walls) moves.push_back(minimalMoves(wall));
      const ReportRow& m = report.at("moves").at(size);
      EXPECT_EQ(moves, filled ? m.filled : m.plain) << "minimal moves of " << folderOf(h, w, filled);
      // One folder per height is played again by the swipers: it must agree with the report.
      if (w != widths.front()) continue;
      std::vector<int> randomPainted, greedyFinished;
      for (std::size_t i = 0; i < walls.size(); ++i) {
        game::SwipeTrial trial;
        trial.runs = swipeGames;
        trial.seed = swipeSeed;
        const game::SwipeOdds odds = game::SwipeSimulation(walls[i].grid).measure(walls[i].start, trial);
        EXPECT_EQ(odds.budget, (w * h * w * h + 19) / 20);
        EXPECT_EQ(odds.randomBudget, 2 * moves[i]) << walls[i].path << ": twice its minimal moves";
        randomPainted.push_back(odds.randomPaintedPercent());
        greedyFinished.push_back(odds.greedyFinished);
      }
      EXPECT_EQ(randomPainted, filled ? random.filled : random.plain) << "random swiper on " << folderOf(h, w, filled);
      EXPECT_EQ(greedyFinished, filled ? greedy.filled : greedy.plain) << "greedy swiper on " << folderOf(h, w, filled);
      world.flush();
    }
    ASSERT_EQ(random.plain.size(), static_cast<std::size_t>(templates));
    ASSERT_EQ(random.filled.size(), static_cast<std::size_t>(templates));
    EXPECT_LT(mean(random.filled), mean(random.plain)) << "the random swiper paints as much of the filled walls";
    EXPECT_LT(mean(greedy.filled), mean(greedy.plain)) << "the greedy swiper finishes the filled walls as often";
  }
}

// The report names the templates houses draw per folder (all but the last five of its
// listing), as the wall check last took them: the shipped folders must still have them, or
// a template was added or taken away behind the check's back.
TEST(ShippedWallDraws, TheReportsTemplatesHousesDrawAreTheFirstSevenOfEveryFolder) {
  ContentWorld world;
  std::ifstream file(contenttest::shippedAssets().parent_path() / "docs" / "wall-report.md");
  std::map<std::string, std::pair<std::string, std::string>> table;  // "4x5" -> plain, filled
  bool inSection = false;
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## Templates houses draw";
    if (!inSection || line.rfind("| ", 0) != 0) continue;
    auto c = cells(line);
    for (auto& cell : c) {
      cell.erase(0, cell.find_first_not_of(' '));
      cell.erase(cell.find_last_not_of(' ') + 1);
    }
    if (c.size() == 3 && c[0].find('x') != std::string::npos && c[0].find(' ') == std::string::npos)
      table[c[0]] = {c[1], c[2]};
  }
  std::size_t folders = 0;
  for (const auto& [h, widths] : widthTable) {
    for (int w : widths) {
      const std::string size = std::to_string(h) + "x" + std::to_string(w);
      ASSERT_TRUE(table.count(size)) << size << " is not in the report's templates houses draw (run: walls check)";
      for (bool filled : {false, true}) {
        const auto listing = engine::Resources::list(folderOf(h, w, filled));
        ASSERT_GT(listing.size(), 5u) << folderOf(h, w, filled);
        // Houses draw the first n - 5 of the listing, and "1" to "7" of twelve.
        const std::vector<std::string> drawn(listing.begin(), listing.end() - 5);
        EXPECT_EQ(drawn, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"})) << folderOf(h, w, filled);
        EXPECT_EQ(filled ? table[size].second : table[size].first, "1-7") << folderOf(h, w, filled);
        ++folders;
      }
    }
  }
  EXPECT_EQ(folders, 66u);
}

std::string heightCaseName(const ::testing::TestParamInfo<int>& param) {
  return "Height" + std::to_string(param.param);
}

INSTANTIATE_TEST_SUITE_P(Heights, ShippedWallPlay, ::testing::Range(4, 13), heightCaseName);

// A generated house of level 12 (below the beginners' threshold of 15): height 4 to 9, both
// widths from the width table, the third wall plain seven times in ten up to six rows and
// four times in ten above, the fourth always filled, templates "1" to "7" equally likely.
double generatedLevel12Moves() {
  std::map<std::string, double> pickable;  // folder -> mean minimal moves of 1-7
  auto folderMean = [&](int h, int w, bool filled) {
    const std::string folder = folderOf(h, w, filled);
    if (!pickable.count(folder)) {
      double sum = 0;
      for (int n = 1; n <= pickedByHouses; ++n) {
        const auto wall = readWall(folder + "/" + std::to_string(n));
        EXPECT_TRUE(wall.has_value()) << folder << "/" << n;
        if (wall) sum += minimalMoves(*wall);
      }
      pickable[folder] = sum / pickedByHouses;
    }
    return pickable[folder];
  };
  double total = 0;
  for (int h = 4; h <= 9; ++h) {
    double plain = 0, filled = 0;
    for (int w : widthTable.at(h)) {
      plain += folderMean(h, w, false) / static_cast<double>(widthTable.at(h).size());
      filled += folderMean(h, w, true) / static_cast<double>(widthTable.at(h).size());
    }
    const double thirdPlain = h <= 6 ? 0.7 : 0.4;
    total += plain + plain + thirdPlain * plain + (1.0 - thirdPlain) * filled + filled;
  }
  return total / 6.0;
}

TEST(ShippedWallCurve, TheFixedLevelsRiseGentlyAndLevel11LeadsIntoTheGeneratedHouses) {
  ContentWorld world;
  std::vector<int> totals;
  for (const auto& row : game::WallCatalogue::fixedTable()) {
    int total = 0;
    for (const char* path : row) {
      const auto wall = readWall(path);
      ASSERT_TRUE(wall.has_value()) << path;
      total += minimalMoves(*wall);
    }
    totals.push_back(total);
  }
  ASSERT_EQ(totals.size(), 11u);
  std::string curve;
  for (int t : totals) curve += " " + std::to_string(t);
  SCOPED_TRACE("minimal moves of levels 1 to 11:" + curve);
  // From level 2 to level 9: never easier than the level before, never more than half again.
  for (std::size_t i = 1; i < 9; ++i) {
    EXPECT_GE(totals[i], totals[i - 1]) << "level " << i + 1;
    EXPECT_LE(2 * totals[i], 3 * totals[i - 1]) << "level " << i + 1 << " is more than 1.5 times level " << i;
  }
  EXPECT_LT(totals[9], totals[8]) << "level 10 is the breather after level 9";
  EXPECT_GE(totals[10], totals[8]) << "level 11 is at least as hard as level 9";
  const double level12 = generatedLevel12Moves();
  EXPECT_GE(totals[10], 0.75 * level12) << "level 11 against a generated house of level 12: " << level12;
  EXPECT_LE(totals[10], 1.25 * level12) << "level 11 against a generated house of level 12: " << level12;
}

}  // namespace
