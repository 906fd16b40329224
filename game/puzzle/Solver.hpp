#pragma once

#include "game/puzzle/GridBits.hpp"
#include "game/puzzle/GridCell.hpp"
#include "game/puzzle/GridLayout.hpp"
#include "game/puzzle/MoveSide.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace game {

struct SolveOptions {
  // Positions the exact search may expand before it gives up proving optimality. Filled walls
  // need a few hundred; open walls (large areas with few fixtures, thirty moves and more) can
  // need millions. When the limit is reached, a weighted search spends up to half as much
  // again looking for a shorter solution than the one at hand, and the best one found is
  // returned with optimal = false. With 3000 an open 12 x 10 wall takes about ten
  // milliseconds. 0 means no limit: always optimal, but seconds or worse on open walls.
  std::size_t maxExpandedStates = 3000;
};

struct SolveResult {
  bool solved = false;   // `moves` paint every free cell
  bool optimal = false;  // proven: no shorter sequence exists (or, unsolved, proven impossible)
  std::vector<MOVE_SIDE> moves;
  std::size_t expandedStates = 0;
};

// A position from which the wall can no longer be finished, with the moves that lead there.
struct DeadEnd {
  std::vector<MOVE_SIDE> moves;  // from the position the search started at; empty if it was that one
  GridCell painter;              // where the painter stands at the dead end
  GridBits painted;              // what is painted there
  GridBits stranded;             // unpainted cells of which at least one can never be painted now
};

// Answers questions about one wall layout: can this position still be finished, what is the
// shortest way to finish it, can the player walk into a position that cannot. Built once per
// layout (about a tenth of a millisecond on a 12 x 10 wall), then asked about any number of
// positions.
//
// The painter only ever stands on a cell where a slide ends (or on its start cell), so the
// solver works on the stop graph: a node per cell, an edge per slide that moves, each edge
// painting its segment. A walk through the graph paints the union of the segments of the edges
// it takes. Inside a strongly connected component every edge can be taken as often as wanted
// and the walk can still leave by any of the component's exits, so what a walk can paint is
// decided by the chain of components it passes (a path in the condensation) and the one edge
// it takes from each component into the next.
//
// Positions name the painter's cell (which must be on the board; otherwise std::invalid_argument)
// and the painted cells; painted cells that are blocked or off the board are ignored. A free cell
// is one that is not blocked; a position is finished when every free cell is painted. In play the
// start cell is painted as soon as the painter shows, see `startPainted`.
class Solver {
 public:
  explicit Solver(const GridLayout& layout);

  const GridLayout& layout() const noexcept { return layout_; }
  const GridBits& freeCells() const noexcept { return free_; }

  // The position at the start of play: only the start cell is painted (when it is free).
  GridBits startPainted(GridCell start) const;

  // Whether some sequence of moves from this position paints every free cell still unpainted.
  bool canFinish(GridCell painter, const GridBits& painted) const;

  // A shortest move sequence that finishes the position, or solved = false when none exists.
  SolveResult solve(GridCell painter, const GridBits& painted, const SolveOptions& options = {}) const;

  // A shortest move sequence with no search limit, so always proven (optimal = true). On the
  // shipped walls from their start it takes at most about 12 ms (BM_ShippedWallBest in
  // bench/SolverBench.cpp); on an open wall of no shipped kind it can take seconds or worse.
  SolveResult solveExact(GridCell painter, const GridBits& painted) const;

  // The length of solveExact's sequence, or nullopt when the position cannot be finished.
  std::optional<int> minimalMoveCount(GridCell painter, const GridBits& painted) const;

  // A position reachable from this one (by any moves, including none) that can no longer be
  // finished, or nullopt when every reachable position can still be finished.
  std::optional<DeadEnd> findDeadEnd(GridCell painter, const GridBits& painted) const;
  std::optional<DeadEnd> findDeadEnd(GridCell start) const { return findDeadEnd(start, startPainted(start)); }

  // Cells the painter can stand on from here, its own cell included.
  GridBits reachableStops(GridCell painter) const;
  // Cells that some slide the painter can make from here (now or later) paints.
  GridBits coverableCells(GridCell painter) const;
  // Whether every stop reachable from here can reach back to here: then no move ever loses
  // anything, and the position can be finished exactly when the coverable cells are enough.
  bool reachableStopsStronglyConnected(GridCell painter) const;

  // Where a slide from `from` toward `side` stops, or nullopt when the painter cannot move.
  std::optional<GridCell> stopAfter(GridCell from, MOVE_SIDE side) const;

 private:
  struct OutEdge {
    int comp;      // the component the edge enters
    GridBits seg;  // the cells it paints
  };
  struct Component {
    GridBits internal;  // cells painted by edges inside the component
    GridBits reachOut;  // cells any continuation after leaving the component can paint
    GridBits reach;     // internal | reachOut
    std::vector<OutEdge> out;
  };
  struct FailMemo;

  int edge(int cell, int dir) const noexcept { return cell * 4 + dir; }
  int checkedIndex(GridCell cell) const;
  void buildComponents();
  void buildCellClasses();
  bool coverFrom(int comp, const GridBits& need, GridBits* covered, FailMemo& memo) const;
  bool canFinishIndex(int cell, const GridBits& need) const;
  std::vector<MOVE_SIDE> greedyFinish(int cell, GridBits painted) const;

  GridLayout layout_;
  int cells_ = 0;
  GridBits free_;
  std::vector<std::int16_t> target_;  // per edge: the stop cell, -1 when the slide cannot move
  std::vector<GridBits> seg_;         // per edge: the cells it paints, the stop cell included
  std::vector<int> comp_;             // per cell: its component; components are numbered sinks first
  std::vector<Component> comps_;
  std::vector<int> cellClass_;  // cells painted by exactly the same edges share a class
};

}  // namespace game
