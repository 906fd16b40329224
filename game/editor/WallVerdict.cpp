/*
 * Judges a wall by asking the solver and then the swipers, and keeps the answers as plain fields
 * that lines() puts into words without searching again. The order in judge matters: an unusable
 * start ends it early, cells out of reach rule out the dead-end search, and the solver's move
 * count sets the random swiper's budget.
 */
#include "game/editor/WallVerdict.hpp"

#include "game/puzzle/MoveSide.hpp"

namespace game {

WallVerdict WallVerdict::judge(const GridLayout& layout, GridCell start) {
  WallVerdict v;
  v.layout = layout;
  v.start = start;
  v.startOnBoard = layout.contains(start) && !layout.isBlocked(start);
  v.freeCells = layout.freeCells().count();
  // The other fields keep their defaults, and lines() then reports the start alone. Going on would
  // make the swipers throw for a start off the board.
  if (!v.startOnBoard) return v;

  const Solver solver(layout);
  const GridBits painted = solver.startPainted(start);
  // The start's own cells are taken off separately, since they are painted before any slide.
  v.unpaintable = solver.freeCells().minus(painted).minus(solver.coverableCells(start));
  // With cells that can never be painted the start itself is the dead end; the cells say
  // more than the moves would.
  if (v.unpaintable.none()) v.deadEnd = solver.findDeadEnd(start);
  SolveOptions options;
  options.maxExpandedStates = moveSearchStates;
  const SolveResult solved = solver.solve(start, painted, options);
  if (solved.solved) {
    v.minimalMoves = static_cast<int>(solved.moves.size());
    v.movesProven = solved.optimal;
  }
  const SwipeSimulation swipers(layout);
  SwipeTrial trial;
  // When no solution was found this passes 0, which SwipeTrial takes as a request to find the
  // count itself.
  trial.minimalMoves = v.minimalMoves.value_or(0);  // an unproven count is the best known
  v.odds = swipers.measure(start, trial);
  v.longestSlide = swipers.longestSlide(start);
  v.sweepLike = swipers.sweepLike(start);
  return v;
}

std::string WallVerdict::movesText(const std::vector<MOVE_SIDE>& moves) {
  std::string s;
  for (const MOVE_SIDE m : moves) s += (s.empty() ? "" : " ") + std::string(moveSideName(m));
  return s.empty() ? "no move" : s;
}

std::vector<std::string> WallVerdict::lines() const {
  std::vector<std::string> out;
  if (!startOnBoard) {
    out.push_back("Not playable: the start is not on a free cell");
    return out;
  }
  const int never = unpaintable.count();
  if (never > 0) {
    out.push_back("Not solvable: " + std::to_string(never) + (never == 1 ? " cell" : " cells") +
                  " can never be painted (red)");
  } else if (deadEnd) {
    out.push_back("Solvable, but a dead end after " + movesText(deadEnd->moves));
    out.push_back("(blue: painted by then, purple: the painter, red: lost)");
  } else {
    out.push_back("Solvable, no dead end");
  }
  if (minimalMoves)
    out.push_back("Minimal moves: " + (movesProven ? std::string() : std::string("at most ")) +
                  std::to_string(*minimalMoves));
  else
    out.push_back("Minimal moves: none, it cannot be finished");
  // On a 7 x 5 wall with 9 minimal moves, the random budget is 2 * 9 = 18 and the greedy one (35 *
  // 35 + 19) / 20 = 62.
  out.push_back("Random paints " + std::to_string(odds.randomPaintedPercent()) + "% in " +
                std::to_string(odds.randomBudget) + " moves, greedy " + std::to_string(odds.greedyFinished) + "/" +
                std::to_string(odds.runs) + " in " + std::to_string(odds.budget));
  if (sweepLike)
    out.push_back("Sweep-like: one slide paints " + std::to_string(longestSlide) + " of " + std::to_string(freeCells) +
                  " free cells");
  return out;
}

}  // namespace game
