#include "game/puzzle/GridLayout.hpp"
#include "game/puzzle/MoveSide.hpp"
#include "game/puzzle/SlideRule.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

GridLayout layoutOf(const std::vector<std::string_view>& rows) {
  const ParsedGrid parsed = parseGrid(rows);
  EXPECT_TRUE(parsed.layout) << parsed.error;
  return parsed.layout.value_or(GridLayout{});
}

// One slide: the board (rows top first), where the painter starts, the swipe, and the cells
// it should cross in order (the last one is where it stops; none means the request fails).
struct SlideCase {
  const char* name;
  std::vector<std::string_view> rows;
  GridCell from;
  MOVE_SIDE side;
  std::vector<GridCell> crossed;
};

class SlideRuleCases : public ::testing::TestWithParam<SlideCase> {};

TEST_P(SlideRuleCases, CrossesTheExpectedCellsAndStopsOnTheLast) {
  const SlideCase& c = GetParam();
  const GridLayout layout = layoutOf(c.rows);
  const SlidePath path = slide(layout, c.from, c.side);

  EXPECT_EQ(path.crossed, c.crossed) << layout.render(c.from, {});
  EXPECT_EQ(path.moved(), !c.crossed.empty());
  EXPECT_EQ(path.stop, c.crossed.empty() ? c.from : c.crossed.back());
  EXPECT_EQ(slideLength(layout, c.from, c.side), static_cast<int>(c.crossed.size()));
}

// '+' marks painted cells: the layout does not even know about them, so they cannot stop a slide.
INSTANTIATE_TEST_SUITE_P(
    Board, SlideRuleCases,
    ::testing::Values(SlideCase{"RightToTheEdge", {"....", "...."}, {0, 0}, RIGHT, {{1, 0}, {2, 0}, {3, 0}}},
                      SlideCase{"LeftToTheEdge", {"....", "...."}, {3, 1}, LEFT, {{2, 1}, {1, 1}, {0, 1}}},
                      SlideCase{"UpToTheTopRow", {"..", "..", ".."}, {1, 0}, UP, {{1, 1}, {1, 2}}},
                      SlideCase{"DownToTheBottomRow", {"..", "..", ".."}, {0, 2}, DOWN, {{0, 1}, {0, 0}}},
                      SlideCase{"EdgeCellTowardTheEdgeFails", {"...", "..."}, {2, 0}, RIGHT, {}},
                      SlideCase{"BottomRowDownFails", {"...", "..."}, {1, 0}, DOWN, {}},
                      SlideCase{"TopRowUpFails", {"...", "..."}, {0, 1}, UP, {}},
                      SlideCase{"LeftColumnLeftFails", {"...", "..."}, {0, 1}, LEFT, {}},
                      SlideCase{"BlockedNeighbourFails", {".#.", "..."}, {0, 1}, RIGHT, {}},
                      SlideCase{"BlockedNeighbourBelowFails", {"...", ".#."}, {1, 1}, DOWN, {}},
                      SlideCase{"StopsBeforeAFixture", {"...#.."}, {0, 0}, RIGHT, {{1, 0}, {2, 0}}},
                      SlideCase{"StopsAfterOneCell", {".#", "..", "#."}, {0, 1}, RIGHT, {{1, 1}}},
                      SlideCase{"CrossesPaintedCells", {"++..+"}, {0, 0}, RIGHT, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
                      SlideCase{"StopsOnAPaintedCellAtTheEdge", {"+", "+", "."}, {0, 0}, UP, {{0, 1}, {0, 2}}},
                      SlideCase{
                          "FixtureBeyondTheStopDoesNotMatter", {"#", ".", ".", "."}, {0, 0}, UP, {{0, 1}, {0, 2}}},
                      SlideCase{"UnknownNeverMoves", {"...", "..."}, {1, 0}, UNKNOWN, {}},
                      SlideCase{"OneCellBoardNeverMoves", {"."}, {0, 0}, UP, {}}),
    [](const ::testing::TestParamInfo<SlideCase>& param) { return std::string(param.param.name); });

// The board keeps its own tiles and hands the rule a predicate; it must give the same slides,
// and the rule must only ask about cells on the board, in the order the painter meets them.
TEST(SlideRule, PredicateFormAgreesAndOnlyAsksAboutCellsOnTheBoard) {
  const GridLayout layout = layoutOf({"..#..", "#....", "...#.", ".#..."});
  for (int i = 0; i < layout.cellCount(); ++i) {
    const GridCell from = layout.cellAt(i);
    for (const MOVE_SIDE side : allMoveSides) {
      std::vector<GridCell> asked;
      const SlidePath viaPredicate = slide(layout.width(), layout.height(), from, side, [&](int x, int z) {
        EXPECT_TRUE(layout.contains(x, z)) << "asked about (" << x << ", " << z << ")";
        asked.push_back({x, z});
        return layout.isBlocked(x, z);
      });
      const SlidePath viaLayout = slide(layout, from, side);
      EXPECT_EQ(viaPredicate.crossed, viaLayout.crossed);
      EXPECT_EQ(viaPredicate.stop, viaLayout.stop);

      // Every crossed cell was asked about once, in order, plus the blocked cell that
      // stopped the painter, if it stopped on a fixture rather than at the edge.
      ASSERT_GE(asked.size(), viaLayout.crossed.size());
      EXPECT_LE(asked.size(), viaLayout.crossed.size() + 1);
      for (std::size_t k = 0; k < viaLayout.crossed.size(); ++k) EXPECT_EQ(asked[k], viaLayout.crossed[k]);
    }
  }
}

// Another engineer's board relays these numbers through its events and animations.
TEST(MoveSide, NumbersStepsAndRollerFacing) {
  struct Row {
    MOVE_SIDE side;
    int number;
    int dx;
    int dz;
    float facing;
    MOVE_SIDE opposite;
  };
  const Row rows[] = {
      {UNKNOWN, 0, 0, 0, 0.0f, UNKNOWN}, {RIGHT, 1, 1, 0, 0.0f, LEFT}, {LEFT, 2, -1, 0, 180.0f, RIGHT},
      {UP, 3, 0, 1, -90.0f, DOWN},       {DOWN, 4, 0, -1, 90.0f, UP},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(moveSideName(r.side)));
    EXPECT_EQ(static_cast<int>(r.side), r.number);
    EXPECT_EQ(moveStepX(r.side), r.dx);
    EXPECT_EQ(moveStepZ(r.side), r.dz);
    EXPECT_EQ(rollerFacingAngle(r.side), r.facing);
    EXPECT_EQ(oppositeSide(r.side), r.opposite);
  }
}

}  // namespace
}  // namespace game
