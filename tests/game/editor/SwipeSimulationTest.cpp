// The two simple swipers that measure how hard a wall feels: the random one and the one
// that always takes the slide painting the most. Seeded, so the figures are repeatable.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/editor/SwipeSimulation.hpp"
#include "game/puzzle/GridLayout.hpp"
#include "game/puzzle/Solver.hpp"
#include "game/puzzle/WallPicture.hpp"

namespace game {
namespace {

using testwalls::Wall;
using testwalls::wallOf;

// A ring around a block of fixtures: four sweeps paint it, and any two slides in a row
// still paint something new.
const std::vector<std::string_view> ring = {
    "......",  //
    ".####.",  //
    "P.....",
};
// The same size, corridors and pockets: fourteen moves at best, and most slides repaint.
const std::vector<std::string_view> maze = {
    "..#...",  //
    "#...#.",  //
    "P..#..",
};

TEST(SwipeSimulation, TheGreedyBudgetDependsOnTheSizeAloneTheRandomOneOnTheWallsBest) {
  EXPECT_EQ(SwipeSimulation::budgetFor(4, 4), 13);
  EXPECT_EQ(SwipeSimulation::budgetFor(5, 4), 20);
  EXPECT_EQ(SwipeSimulation::budgetFor(6, 3), 17);
  EXPECT_EQ(SwipeSimulation::budgetFor(7, 5), 62);
  EXPECT_EQ(SwipeSimulation::budgetFor(10, 10), 500);
  EXPECT_EQ(SwipeSimulation::budgetFor(8, 12), 461);
  const Wall w = wallOf(ring);
  EXPECT_EQ(SwipeSimulation(w.layout).measure(w.start, {}).budget, 17) << "no budget given: the size's";
  SwipeTrial tight;
  tight.budget = 3;
  EXPECT_EQ(SwipeSimulation(w.layout).measure(w.start, tight).budget, 3);

  // The random swiper gets twice the minimal moves: found by the solver (four sweeps paint
  // the ring, fourteen moves the maze), or as the caller gives them.
  EXPECT_EQ(SwipeSimulation::carelessBudget(9), 18);
  EXPECT_EQ(SwipeSimulation(w.layout).measure(w.start, {}).randomBudget, 8);
  const Wall m = wallOf(maze);
  EXPECT_EQ(SwipeSimulation(m.layout).measure(m.start, {}).randomBudget, 28);
  SwipeTrial known;
  known.minimalMoves = 5;
  EXPECT_EQ(SwipeSimulation(m.layout).measure(m.start, known).randomBudget, 10);
}

TEST(SwipeSimulation, TheRandomFigureIsTheMeanShareOfTheWallPaintedInItsBudget) {
  const Wall w = wallOf(maze);
  const SwipeSimulation sim(w.layout);
  SwipeTrial trial;
  trial.seed = 5;
  const SwipeOdds odds = sim.measure(w.start, trial);
  ASSERT_EQ(odds.randomBudget, 28);
  // Game by game: the cells painted when its budget ran out, or all of them when it finished.
  const int free = w.layout.freeCells().count();
  ASSERT_EQ(free, 14);
  int cells = 0;
  int finished = 0;
  for (int k = 0; k < 100; ++k) {
    int painted = -1;
    const auto moves = sim.playRandom(w.start, 5, static_cast<std::uint64_t>(k), 28, &painted);
    ASSERT_GE(painted, 1) << "the start cell is painted before the first move";
    ASSERT_LE(painted, free);
    EXPECT_EQ(painted == free, moves.has_value()) << k;
    cells += painted;
    finished += moves.has_value();
  }
  EXPECT_DOUBLE_EQ(odds.randomPainted, cells / 1400.0);
  EXPECT_EQ(odds.randomFinished, finished);
  EXPECT_GT(odds.randomPainted, 0.3) << "a careless player gets somewhere";
  EXPECT_LT(odds.randomPainted, 1.0) << "and does not finish every game";
  EXPECT_EQ(odds.randomPaintedPercent(), static_cast<int>(cells / 14.0 + 0.5));

  // A wall that cannot be finished has no minimal moves and so no budget: the start cell
  // alone is painted, one of five free cells.
  const Wall cut = wallOf({"P..#.."});
  const SwipeOdds none = SwipeSimulation(cut.layout).measure(cut.start, {});
  EXPECT_EQ(none.randomBudget, 0);
  EXPECT_DOUBLE_EQ(none.randomPainted, 0.2);
  EXPECT_EQ(none.randomFinished, 0);
}

TEST(SwipeSimulation, TheSameSeedPlaysTheSameGames) {
  const Wall w = wallOf(maze);
  const SwipeSimulation sim(w.layout);
  SwipeTrial trial;
  trial.seed = 11;
  const SwipeOdds first = sim.measure(w.start, trial);
  const SwipeOdds again = SwipeSimulation(w.layout).measure(w.start, trial);
  EXPECT_EQ(first.randomPainted, again.randomPainted);
  EXPECT_EQ(first.randomFinished, again.randomFinished);
  EXPECT_EQ(first.greedyFinished, again.greedyFinished);
  EXPECT_EQ(first.runs, 100) << "the standard trial";

  // Game k is the same game however many are played, and one game replays move for move.
  int random = 0, greedy = 0;
  for (int k = 0; k < 100; ++k) {
    const auto r = sim.playRandom(w.start, 11, static_cast<std::uint64_t>(k), first.randomBudget);
    EXPECT_EQ(r, sim.playRandom(w.start, 11, static_cast<std::uint64_t>(k), first.randomBudget)) << k;
    random += r.has_value();
    greedy += sim.playGreedy(w.start, 11, static_cast<std::uint64_t>(k), first.budget).has_value();
  }
  EXPECT_EQ(random, first.randomFinished);
  EXPECT_EQ(greedy, first.greedyFinished);

  // Another seed plays other games: over a hundred of them the counts differ for some seed.
  bool differs = false;
  for (std::uint64_t seed = 12; seed < 16 && !differs; ++seed) {
    trial.seed = seed;
    const SwipeOdds other = sim.measure(w.start, trial);
    differs = other.randomPainted != first.randomPainted || other.greedyFinished != first.greedyFinished;
  }
  EXPECT_TRUE(differs) << "the seed changes nothing";
}

TEST(SwipeSimulation, RanksASweepLikeWallEasierThanAMazeLikeOneOfTheSameSize) {
  const Wall open = wallOf(ring);
  const Wall closed = wallOf(maze);
  // Both are walls the game could ship: solvable from their start with no dead end.
  for (const Wall* w : {&open, &closed}) {
    const Solver solver(w->layout);
    ASSERT_TRUE(solver.canFinish(w->start, solver.startPainted(w->start)));
    ASSERT_FALSE(solver.findDeadEnd(w->start).has_value());
  }
  const SwipeSimulation openSim(open.layout), closedSim(closed.layout);
  EXPECT_TRUE(openSim.sweepLike(open.start)) << "one slide paints 5 of its 14 free cells";
  EXPECT_EQ(openSim.longestSlide(open.start), 5);
  EXPECT_FALSE(closedSim.sweepLike(closed.start));
  EXPECT_EQ(closedSim.longestSlide(closed.start), 2);

  const SwipeOdds easy = openSim.measure(open.start, {});
  const SwipeOdds hard = closedSim.measure(closed.start, {});
  ASSERT_EQ(easy.budget, hard.budget);
  EXPECT_GT(easy.randomPainted, hard.randomPainted + 0.15);
  EXPECT_EQ(easy.greedyFinished, easy.runs) << "greedy sweeps the ring in four moves every time";
  EXPECT_LT(hard.greedyRate(), 0.5);
}

TEST(SwipeSimulation, GreedyTakesTheSlideThatPaintsMostAndCountsOnlyMovingSlides) {
  // From the corner: right paints 3, up 2, so right; then up (2 new against 0), then left
  // (3 new against 0), then down paints the last cell: four moves, with no tie on the way.
  const Wall w = wallOf({"....",  //
                         ".##.",  //
                         "P..."});
  const SwipeSimulation sim(w.layout);
  for (std::uint64_t game = 0; game < 20; ++game) {
    EXPECT_EQ(sim.playGreedy(w.start, 3, game, 10), 4) << game;
    EXPECT_EQ(sim.playGreedy(w.start, 3, game, 4), 4) << "a budget of exactly the moves needed is enough";
    EXPECT_EQ(sim.playGreedy(w.start, 3, game, 3), std::nullopt) << "one move short";
  }
  // A corridor: the only slide that moves ends the game, whatever the swiper.
  const Wall corridor = wallOf({"P..."});
  const SwipeSimulation line(corridor.layout);
  EXPECT_EQ(line.playRandom(corridor.start, 1, 0, 5), 1);
  EXPECT_EQ(line.playGreedy(corridor.start, 1, 0, 5), 1);
  const SwipeOdds odds = line.measure(corridor.start, {});
  EXPECT_EQ(odds.randomFinished, 100);
  EXPECT_DOUBLE_EQ(odds.randomPainted, 1.0);
  EXPECT_EQ(odds.greedyFinished, 100);
  // Nothing left to paint: done before the first move.
  EXPECT_EQ(SwipeSimulation(wallOf({"P"}).layout).playRandom({0, 0}, 1, 0, 5), 0);
}

TEST(SwipeSimulation, AStartOffTheBoardIsRefused) {
  const Wall w = wallOf(ring);
  const SwipeSimulation sim(w.layout);
  EXPECT_THROW(sim.measure({6, 0}, {}), std::invalid_argument);
  EXPECT_THROW(sim.playRandom({0, -1}, 1, 0, 5), std::invalid_argument);
}

}  // namespace
}  // namespace game
