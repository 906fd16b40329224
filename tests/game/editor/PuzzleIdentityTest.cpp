// When two walls of one size are the same puzzle: turned or mirrored copies with the start
// moved alike are; the same blocked cells with another start are not, unless the moves open
// to the player from both starts are the same.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/editor/PuzzleIdentity.hpp"
#include "game/puzzle/GridLayout.hpp"
#include "game/puzzle/WallPicture.hpp"

namespace game {
namespace {

using testwalls::Wall;
using testwalls::wallOf;

struct RepeatCase {
  const char* name;
  std::vector<std::string_view> a;
  std::vector<std::string_view> b;
  bool repeat;
};

class PuzzleRepeats : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(PuzzleRepeats, AreFoundWhateverTheOrder) {
  const RepeatCase& c = GetParam();
  const Wall a = wallOf(c.a);
  const Wall b = wallOf(c.b);
  EXPECT_EQ(PuzzleIdentity::samePuzzle(a.layout, a.start, b.layout, b.start), c.repeat)
      << "\n"
      << a.layout.render(a.start, {}) << "\nagainst\n"
      << b.layout.render(b.start, {});
  EXPECT_EQ(PuzzleIdentity::samePuzzle(b.layout, b.start, a.layout, a.start), c.repeat);
  EXPECT_TRUE(PuzzleIdentity::samePuzzle(a.layout, a.start, a.layout, a.start)) << "a wall is its own repeat";
}

const RepeatCase repeatCases[] = {
    {"HalfTurn",
     {"#....",  //
      "..#..",  //
      "P...#",  //
      "....."},
     {".....",  //
      "#...P",  //
      "..#..",  //
      "....#"},
     true},
    {"MirroredLeftRight",
     {"#....",  //
      "..#..",  //
      "P...#",  //
      "....."},
     {"....#",  //
      "..#..",  //
      "#...P",  //
      "....."},
     true},
    {"MirroredTopBottom",
     {"#....",  //
      "..#..",  //
      "P...#",  //
      "....."},
     {".....",  //
      "P...#",  //
      "..#..",  //
      "#...."},
     true},
    {"QuarterTurnOfASquare",
     {"#...",  //
      "..#.",  //
      "P...",  //
      "...."},
     {"....",  //
      ".#..",  //
      "....",  //
      "#.P."},
     true},
    {"MirroredAcrossTheDiagonalOfASquare",
     {"#...",  //
      "..#.",  //
      "P...",  //
      "...."},
     {"....",  //
      "..#.",  //
      "....",  //
      ".P.#"},
     true},
    // A left-right symmetric wall: the start on the mirrored cell is the mirrored wall.
    {"SameBlockedCellsStartMovedAlike",
     {"#...#",  //
      "..#..",  //
      ".P...",  //
      "....."},
     {"#...#",  //
      "..#..",  //
      "...P.",  //
      "....."},
     true},
    {"SameBlockedCellsAnotherStart",
     {"#...#",  //
      "..#..",  //
      ".P...",  //
      "....."},
     {"#...#",  //
      "..#..",  //
      ".....",  //
      ".P..."},
     false},
    // Two corners of the same maze: from either the painter reaches the other and comes
    // back, so the slides open to the player are the same ones.
    {"AnotherStartWithTheSameMoves",
     {"#....",  //
      "..#..",  //
      ".....",  //
      "P...."},
     {"#....",  //
      "..#..",  //
      ".....",  //
      "....P"},
     true},
    // In the middle of a row no slide ends: its own slides belong to this start alone.
    {"AnotherStartWithMovesOfItsOwn",
     {"#....",  //
      "..#..",  //
      ".....",  //
      "P...."},
     {"#....",  //
      "..#..",  //
      ".....",  //
      "..P.."},
     false},
    // Mirrored blocked cells with the start left where it was is another puzzle.
    {"MirroredButTheStartKeptInPlace",
     {"#....",  //
      "..#..",  //
      ".P..#",  //
      "....."},
     {"....#",  //
      "..#..",  //
      "#P...",  //
      "....."},
     false},
    {"OneFixtureMoved",
     {"#....",  //
      "..#..",  //
      "P...#",  //
      "....."},
     {"#....",  //
      "...#.",  //
      "P...#",  //
      "....."},
     false},
    // A quarter turn of a board that is not square changes its size: never the same wall.
    {"SameCellsOnAnotherSize",
     {"P..",  //
      "..#"},
     {"P.",  //
      "..",  //
      ".#"},
     false},
};

INSTANTIATE_TEST_SUITE_P(Table, PuzzleRepeats, ::testing::ValuesIn(repeatCases),
                         [](const ::testing::TestParamInfo<RepeatCase>& p) { return std::string(p.param.name); });

TEST(PuzzleIdentitySymmetries, EveryTransformKeepsTheBlockedCountAndTheSizeOrSwapsIt) {
  const Wall w = wallOf({"#....",  //
                         "..#..",  //
                         "P...#"});
  ASSERT_EQ(PuzzleIdentity::symmetryCount(5, 3), 4);
  ASSERT_EQ(PuzzleIdentity::symmetryCount(4, 4), 8);
  for (int s = 0; s < 4; ++s) {
    const GridLayout t = PuzzleIdentity::transformed(w.layout, s);
    EXPECT_EQ(t.width(), 5);
    EXPECT_EQ(t.height(), 3);
    EXPECT_EQ(t.blocked().count(), 3) << s;
    EXPECT_FALSE(t.isBlocked(PuzzleIdentity::transformed(w.layout, w.start, s))) << "the start moves with the wall";
  }
  // Half a turn twice is the wall again.
  EXPECT_EQ(PuzzleIdentity::transformed(PuzzleIdentity::transformed(w.layout, 3), 3), w.layout);
}

TEST(PuzzleIdentityPatterns, IgnoreTheStartButNotTheFixtures) {
  const Wall a = wallOf({"#....",  //
                         "..#..",  //
                         "P...#"});
  const Wall mirrored = wallOf({"....#",  //
                                "..#..",  //
                                "#...P"});
  const Wall moved = wallOf({"#....",  //
                             "...#.",  //
                             "P...#"});
  EXPECT_EQ(PuzzleIdentity::patternKey(a.layout), PuzzleIdentity::patternKey(mirrored.layout));
  EXPECT_NE(PuzzleIdentity::patternKey(a.layout), PuzzleIdentity::patternKey(moved.layout));
}

TEST(PuzzleIdentityStanding, IsTheStartAndEveryStopItReaches) {
  // Every slide stops in the first, third or last column: the second column is crossed
  // but never stood on.
  const Wall w = wallOf({"....",  //
                         "P..#"});
  const GridBits standing = PuzzleIdentity::standingCells(w.layout, w.start);
  EXPECT_EQ(w.layout.render(std::nullopt, standing), "+.++\n+.+#\n");
}

}  // namespace
}  // namespace game
