// Every wall template the game can ask for, checked the way the game plays it: listed and
// loaded by the resource store, instantiated, its board prepared by its own WallController,
// and the board it built handed to the solver. One case per wall height; the widths are the
// ones the level catalogue's width table gives getWallWidth for that height.

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "ContentWorld.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "game/editor/LayoutNormalizer.hpp"
#include "game/level/WallCatalogue.hpp"
#include "game/puzzle/Solver.hpp"
#include "game/puzzle/WallController.hpp"
#include "game/puzzle/WallLayout.hpp"

namespace {

using contenttest::ContentWorld;

// Generation picks among the first listed templates; every folder ships twelve.
constexpr std::size_t templatesPerFolder = 12;
// "A handful of moves" for the walls of the first three levels.
constexpr int easyMoves = 5;

struct Played {
  std::string path;
  int moves = -1;  // minimal moves from the start; -1 when the wall failed a check
};

// Loads, builds and solves one template, reporting every fault under its path.
Played play(const std::string& path) {
  Played out{path};
  SCOPED_TRACE(path);
  const engine::Prefab* prefab = engine::Resources::load(path);
  if (!prefab) {
    ADD_FAILURE() << path << " does not load";
    return out;
  }
  const auto text = engine::Resources::loadBytes(path, ".json");
  EXPECT_TRUE(text && *text == game::LayoutNormalizer::normalizedText(*prefab))
      << path << " is not in normal form (run: walls normalize assets/Walls)";

  engine::GameObject* root = prefab->instantiate();
  auto* wall = root->getComponent<game::WallController>();
  if (!wall) {
    ADD_FAILURE() << path << ": the root has no WallController";
    return out;
  }
  wall->prepare();
  game::BoardController* board = wall->board.get();
  if (!wall->prepared() || !board || !board->painter) {
    ADD_FAILURE() << path << ": its board was not built";
    engine::destroy(root);
    return out;
  }

  int markers = 0;
  for (engine::Transform* child : wall->envirenment->transform().children()) {
    if (!child->gameObject().compareTag(game::WallLayout::startMarkerTag)) continue;
    ++markers;
    const glm::vec3 p = child->localPosition();
    EXPECT_NE(board->GetTile(static_cast<int>(p.x), static_cast<int>(p.z)), nullptr)
        << path << ": start marker off the board";
  }
  EXPECT_EQ(markers, 1) << path;

  const auto grid = board->gridLayout();
  if (!grid) {
    ADD_FAILURE() << path << ": no grid";
    engine::destroy(root);
    return out;
  }
  const game::GridCell start{board->painter->x_pos, board->painter->z_pos};
  const game::Solver solver(*grid);
  const game::GridBits painted = solver.startPainted(start);
  EXPECT_FALSE(grid->isBlocked(start)) << path << ": the painter starts on a fixture";
  const game::GridBits unpaintable = solver.freeCells().minus(painted).minus(solver.coverableCells(start));
  EXPECT_TRUE(unpaintable.none()) << path << ": cells that can never be painted:\n" << grid->render(start, unpaintable);
  if (const auto dead = solver.findDeadEnd(start)) {
    ADD_FAILURE() << path << ": a dead end after " << dead->moves.size() << " moves:\n"
                  << grid->render(dead->painter, dead->painted);
  } else if (unpaintable.none()) {
    const auto moves = solver.minimalMoveCount(start, painted);
    EXPECT_TRUE(moves.has_value()) << path;
    out.moves = moves.value_or(-1);
  }
  engine::destroy(root);
  return out;
}

double meanMoves(const std::vector<Played>& walls) {
  double sum = 0;
  for (const auto& w : walls) sum += w.moves;
  return walls.empty() ? 0.0 : sum / static_cast<double>(walls.size());
}

std::set<int> widthsFor(int height) {
  const game::WallCatalogue::WidthRange range = game::WallCatalogue::wallWidths(height);
  std::set<int> widths;
  for (int w = range.lo; w <= range.hi; ++w) widths.insert(w);
  return widths;
}

class ShippedWalls : public ::testing::TestWithParam<int> {};

TEST_P(ShippedWalls, EveryFolderOfThisHeightPlaysAndItsFilledVariantIsHarder) {
  ContentWorld world;
  const int height = GetParam();
  for (int width : widthsFor(height)) {
    std::map<bool, std::vector<Played>> byVariant;
    for (bool filled : {false, true}) {
      const std::string folder =
          "Walls/" + std::to_string(height) + "x" + std::to_string(width) + (filled ? "/filled" : "");
      const auto names = engine::Resources::list(folder);
      EXPECT_GE(names.size(), templatesPerFolder) << folder;
      for (const auto& name : names) {
        byVariant[filled].push_back(play(folder + "/" + name));
        world.flush();
      }
    }
    EXPECT_GT(meanMoves(byVariant[true]), meanMoves(byVariant[false]))
        << height << "x" << width << ": the filled walls must be harder on average";
  }
}

std::string heightCaseName(const ::testing::TestParamInfo<int>& param) {
  return "Height" + std::to_string(param.param);
}

INSTANTIATE_TEST_SUITE_P(Heights, ShippedWalls, ::testing::Range(4, 13), heightCaseName);

TEST(ShippedWallCatalogue, EveryFixedLevelWallExistsAndTheFirstThreeLevelsAreEasy) {
  ContentWorld world;
  const auto& table = game::WallCatalogue::fixedTable();
  for (std::size_t level = 0; level < table.size(); ++level) {
    for (const char* path : table[level]) {
      SCOPED_TRACE("level " + std::to_string(level + 1));
      ASSERT_TRUE(game::WallCatalogue::namesTemplate(path)) << path;
      const Played p = play(path);
      world.flush();
      if (level < 3) {
        EXPECT_GE(p.moves, 1) << path;
        EXPECT_LE(p.moves, easyMoves) << path << " is a wall of level " << level + 1;
      }
    }
  }
}

// A wall in the store but outside the folders the game uses would be dead content, and a
// misnamed folder would silently never be played.
TEST(ShippedWallCatalogue, WallsHoldOnlyTheFoldersTheGameUses) {
  ContentWorld world;
  std::set<std::string> expected;
  for (int h = 4; h <= 12; ++h)
    for (int w : widthsFor(h)) {
      expected.insert(std::to_string(h) + "x" + std::to_string(w));
      expected.insert(std::to_string(h) + "x" + std::to_string(w) + "/filled");
    }
  std::set<std::string> found;
  const auto root = contenttest::shippedAssets() / "Walls";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      found.insert(entry.path().parent_path().lexically_relative(root).generic_string());
  }
  EXPECT_EQ(found, expected);
}

}  // namespace
