// The moves of a level against its best: the stars they earn, the lines the log gets, the
// totals with a skipped wall, and the remembered best.

#include <gtest/gtest.h>

#include "engine/platform/Prefs.hpp"
#include "game/level/MovesTracker.hpp"
#include "game/ui/LevelResult.hpp"
#include "support/TestRuntime.hpp"

using game::LevelResult;
using game::MovesTracker;

namespace {

// Pins the star rule, the log and result lines, the level totals and the stored best. The
// LevelStars tests fill a bare LevelResult, while the MovesTracker tests feed a tracker through
// setBest, countMove, markSkipped and finish. The last test uses only the static remember and
// storedBest, which work on whichever Prefs store is open.
TEST(LevelStars, ThreeAtTheBestTwoWithinAQuarterOrTwoMovesOneBeyond) {
  struct Case {
    int moves, best, stars;
  } cases[] = {
      {20, 20, 3}, {21, 20, 2}, {25, 20, 2}, {26, 20, 1},  // a quarter of 20 is 5
      {4, 4, 3},   {5, 4, 2},   {6, 4, 2},   {7, 4, 1},    // a quarter of 4 is 1: at least 2
      {9, 9, 3},   {12, 9, 2},  {13, 9, 1},                // a quarter of 9 is 2.25: 3
      {1, 1, 3},   {3, 1, 2},   {4, 1, 1},   {0, 0, 3},
      {33, 33, 3}, {42, 33, 2}, {43, 33, 1},  // a quarter of 33 is 8.25: 9
  };
  // For a best of 1 the rounded-up quarter is 1, so the floor of 2 applies: 3 moves still earn two
  // stars and 4 earn one.
  for (const Case& c : cases)
    EXPECT_EQ(LevelResult::starsFor(c.moves, c.best), c.stars) << c.moves << " moves, best " << c.best;
}

TEST(LevelStars, AllThreeWhenThereIsNothingToMeasureBy) {
  LevelResult unknown;
  unknown.moves = 40;
  EXPECT_EQ(unknown.stars(), 3) << "no best known";
  LevelResult skipped;
  // A best of 0 is a known value, unlike the unset one above, so the result must also hold when
  // the optional is filled.
  skipped.best = 0;
  skipped.anyWallByHand = false;
  EXPECT_EQ(skipped.stars(), 3) << "every wall skipped";
  LevelResult played;
  played.moves = 26;
  played.best = 20;
  EXPECT_EQ(played.stars(), 1);
  EXPECT_EQ(played.movesLine(), "26 moves \u00b7 best 20");
  // Without a best the line drops its second half, and a count of 1 takes the singular.
  played.best.reset();
  played.moves = 1;
  EXPECT_EQ(played.movesLine(), "1 move");
}

TEST(MovesTracker, EachWallLogsItsMovesAgainstItsBestOnce) {
  MovesTracker t(4);
  t.setBest(0, 4);
  t.setBest(1, 5);
  for (int i = 0; i < 6; ++i) t.countMove(0);
  EXPECT_EQ(t.finish(0), "wall 1/4: 6 moves, best 4");
  EXPECT_EQ(t.finish(0), "") << "once";
  t.countMove(0);
  // The move counted after finish must not reach the total, or it would disagree with the line
  // already logged.
  EXPECT_EQ(t.wall(0).moves, 6) << "a finished wall counts no more";

  t.countMove(1);
  t.markSkipped(1);
  // Walls are indexed from 0 but logged from 1, and this line keeps the plural even for one move.
  EXPECT_EQ(t.finish(1), "wall 2/4: skipped after 1 moves, best 5");
  t.setBest(2, 3);
  t.setBest(3, std::nullopt);
  t.countMove(3);
  EXPECT_EQ(t.finish(3), "wall 4/4: 1 moves, best unknown");
  EXPECT_EQ(t.finish(7), "") << "no such wall";
  t.countMove(-1);
}

TEST(MovesTracker, TheLevelTotalsLeaveSkippedWallsOut) {
  MovesTracker t(4);
  const int best[] = {4, 5, 5, 4};
  for (int i = 0; i < 4; ++i) t.setBest(i, best[i]);
  for (int i = 0; i < 5; ++i) t.countMove(0);
  for (int i = 0; i < 2; ++i) t.countMove(1);
  t.markSkipped(1);
  for (int i = 0; i < 5; ++i) t.countMove(2);
  for (int i = 0; i < 4; ++i) t.countMove(3);
  // Wall 1 drops out of both sums: 5 + 5 + 4 moves against 4 + 5 + 4, so its 2 moves and its best
  // of 5 are missing.
  EXPECT_EQ(t.moves(), 14);
  EXPECT_EQ(t.best(), 13);
  EXPECT_EQ(t.skippedWalls(), 1);
  for (int i : {0, 2, 3}) t.markSkipped(i);
  EXPECT_EQ(t.best(), std::nullopt) << "nothing painted by hand";
  EXPECT_EQ(t.moves(), 0);
}

TEST(MovesTracker, TheFewestMovesOfALevelSurviveARestart) {
  testsupport::TempDir data;
  engine::Prefs::open(data.path() / "prefs.db");
  EXPECT_FALSE(MovesTracker::remember(3, 24)) << "the first play is no new best";
  EXPECT_FALSE(MovesTracker::remember(3, 24)) << "equal is no new best";
  EXPECT_FALSE(MovesTracker::remember(3, 30));
  EXPECT_EQ(MovesTracker::storedBest(3), 24);
  engine::Prefs::close();

  engine::Prefs::open(data.path() / "prefs.db");  // the next start of the game
  // Reading the raw key pins its name, since a renamed key would lose the bests players already
  // have.
  EXPECT_EQ(engine::Prefs::getInt("best_moves_3", 0), 24);
  EXPECT_EQ(MovesTracker::storedBest(4), std::nullopt) << "each level its own";
  EXPECT_TRUE(MovesTracker::remember(3, 21));
  EXPECT_EQ(MovesTracker::storedBest(3), 21);
  engine::Prefs::setString("best_moves_5", "many");
  EXPECT_EQ(MovesTracker::storedBest(5), std::nullopt) << "a stored value that is not a count";
  engine::Prefs::close();
}

}  // namespace
