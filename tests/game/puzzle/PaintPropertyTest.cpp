// Whatever the player swipes, painted cells never come unpainted and the painter always
// stands on a free cell of its board; and the board agrees with the slide rule it uses.

#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "game/puzzle/PuzzleWorld.hpp"
#include "game/puzzle/SlideRule.hpp"

using namespace game;

namespace {

class PaintProperty : public puzzletest::PuzzleWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(PaintProperty, RandomSwipesNeverUnpaintAndKeepThePainterOnAFreeCell) {
  auto w = instantiateWall(GetParam());
  w.wall->prepare();
  ASSERT_TRUE(w.wall->prepared());
  w.wall->showPainter(false);
  const GridLayout layout = *w.board->gridLayout();
  engine::Rng rng(20240511);

  GridBits painted = w.board->paintedCells();
  GridCell painter = painterCell(w);
  for (int swipe = 0; swipe < 120; ++swipe) {
    const MOVE_SIDE side = allMoveSides[rng.range(0, 4)];
    // Drags and keys, some of them while the painter is still on its way.
    const int frames = rng.range(0, 12);
    const SlidePath expected = slide(layout, painter, side);
    const bool wasMoving = w.board->painterIsMovingNow;
    w.board->MovePainter(side);
    step(frames);
    if (!w.board->painterIsMovingNow) {
      const GridBits now = w.board->paintedCells();
      ASSERT_TRUE(painted.isSubsetOf(now)) << "swipe " << swipe << "\n" << layout.render(painterCell(w), now);
      painted = now;
      const GridCell at = painterCell(w);
      ASSERT_TRUE(layout.contains(at));
      ASSERT_FALSE(layout.isBlocked(at)) << "swipe " << swipe;
      ASSERT_TRUE(painted.test(layout.index(at))) << "the painter's own cell is painted";
      if (!wasMoving) {
        ASSERT_EQ(at, expected.stop) << "the board follows the slide rule, swipe " << swipe;
      }
      painter = at;
    }
  }
  runFor(1.0);
  EXPECT_TRUE(painted.isSubsetOf(w.board->paintedCells()));
}

INSTANTIATE_TEST_SUITE_P(FixtureWalls, PaintProperty,
                         ::testing::Values("Walls/Fixture/1", "Walls/Fixture/2", "Walls/Fixture/3"),
                         [](const auto& testInfo) { return "Wall" + std::to_string(testInfo.index + 1); });

}  // namespace
