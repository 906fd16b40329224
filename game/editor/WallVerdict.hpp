#pragma once
// The solver's verdict on one wall layout and start, as the wall editor shows it: whether
// it can be finished, the cells that can never be painted, a dead end the player can walk
// into (with the moves and the position), the minimal moves, and how the two swipers fare
// (SwipeSimulation with its standard trial, so the editor shows the report's figures).
//
// Quick enough to run after every edit: the shortest solution is searched with a bound on
// the positions tried, and a count that is not proven comes with movesProven = false.

#include <optional>
#include <string>
#include <vector>

#include "game/editor/SwipeSimulation.hpp"
#include "game/puzzle/GridBits.hpp"
#include "game/puzzle/GridCell.hpp"
#include "game/puzzle/GridLayout.hpp"
#include "game/puzzle/Solver.hpp"

namespace game {

class WallVerdict {
 public:
  // Positions the shortest-solution search may expand before it settles for a bound.
  static constexpr std::size_t moveSearchStates = 200'000;

  static WallVerdict judge(const GridLayout& layout, GridCell start);

  GridLayout layout;
  GridCell start;
  bool startOnBoard = false;  // the start is a free cell of the board
  int freeCells = 0;
  GridBits unpaintable;  // free cells no slide from the start can ever paint
  std::optional<DeadEnd> deadEnd;
  std::optional<int> minimalMoves;  // nullopt when the wall cannot be finished
  bool movesProven = false;
  SwipeOdds odds;
  int longestSlide = 0;
  bool sweepLike = false;

  // Every free cell can be painted, whatever the player does.
  bool clean() const { return startOnBoard && unpaintable.none() && !deadEnd; }
  bool finishable() const { return minimalMoves.has_value(); }

  // The verdict in a few lines of text: the judgement, the minimal moves, the swipers.
  std::vector<std::string> lines() const;
  // "RIGHT UP LEFT", or "no move" for a position that is a dead end from the start.
  static std::string movesText(const std::vector<MOVE_SIDE>& moves);
};

}  // namespace game
