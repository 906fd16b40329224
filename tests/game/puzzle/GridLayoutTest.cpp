/*
 * Checks the text form of a board and the grid behind it: parseGrid turns a picture into a layout,
 * a painter cell and a set of painted cells, and render turns them back into the same picture.
 * Pictures and sizes that make no board are refused, the first with an error text and the second
 * with an exception.
 */
#include "game/puzzle/GridLayout.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace game {
namespace {

TEST(GridLayout, RenderAndParseRoundTrip) {
  const char* picture =
      "#..+\n"
      ".P#.\n"
      "+..#\n";
  const ParsedGrid parsed = parseGrid(picture);
  ASSERT_TRUE(parsed.layout) << parsed.error;
  const GridLayout& layout = *parsed.layout;
  EXPECT_EQ(layout.width(), 4);
  EXPECT_EQ(layout.height(), 3);
  ASSERT_TRUE(parsed.painter);
  EXPECT_EQ(*parsed.painter, (GridCell{1, 1}));
  // Rows are listed top first: the bottom row is the last line.
  EXPECT_TRUE(layout.isBlocked(0, 2));
  EXPECT_TRUE(layout.isBlocked(3, 0));
  // Painted cells are kept apart from the layout as a bit set, and index() maps a cell to its bit.
  EXPECT_TRUE(parsed.painted.test(layout.index({0, 0})));
  EXPECT_TRUE(parsed.painted.test(layout.index({3, 2})));
  EXPECT_EQ(parsed.painted.count(), 2);
  // Three of the 12 cells are blocked; painted cells and the painter's own cell still count as
  // free.
  EXPECT_EQ(layout.freeCells().count(), 12 - 3);
  EXPECT_EQ(layout.render(parsed.painter, parsed.painted), picture);
}

TEST(GridLayout, RejectsPicturesThatAreNotBoards) {
  struct Case {
    const char* text;
    const char* errorMentions;
  };
  // A named string, because the case below keeps just a pointer into its characters.
  const std::string tooWide(200, '.');
  const Case cases[] = {
      {"...\n..\n", "row 2"},
      {"..x\n", "unknown cell 'x'"},
      {"P.\n.P\n", "second painter"},
      {tooWide.c_str(), "more than"},
  };
  for (const Case& c : cases) {
    const ParsedGrid parsed = parseGrid(std::string_view(c.text));
    EXPECT_FALSE(parsed.layout) << c.text;
    EXPECT_NE(parsed.error.find(c.errorMentions), std::string::npos) << parsed.error;
  }
}

TEST(GridLayout, FixturesAreClippedToTheBoardAndSizesBelowOneActAsOne) {
  GridLayout layout(4, 3);
  layout.blockRect(3, 1, 2, 3);  // sticks out over the right and top edges
  layout.blockRect(0, 0, 0, 0);  // one cell
  EXPECT_EQ(layout.render(),
            "...#\n"
            "...#\n"
            "#...\n");
  // A cell outside the board reads as not blocked, so callers have to check the range themselves.
  EXPECT_FALSE(layout.isBlocked(-1, 0));
  EXPECT_FALSE(layout.isBlocked(4, 1));
}

TEST(GridLayout, RefusesSizesItCannotHold) {
  EXPECT_THROW(GridLayout(-1, 3), std::invalid_argument);
  // These 200 cells are refused although neither side is negative, while the 144 cells of 12 x 12
  // still fit.
  EXPECT_THROW(GridLayout(20, 10), std::invalid_argument);
  EXPECT_NO_THROW(GridLayout(12, 12));
  EXPECT_NO_THROW(GridLayout(0, 0));
}

}  // namespace
}  // namespace game
