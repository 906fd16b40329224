#pragma once

#include "game/puzzle/GridCell.hpp"
#include "game/puzzle/GridLayout.hpp"
#include "game/puzzle/MoveSide.hpp"

#include <functional>
#include <vector>

namespace game {

// The rule of the puzzle. From its cell the painter steps toward `side` one cell at a time and
// stops on the last cell before one that is off the board or blocked. Painted cells, the start
// cell and cells it crossed before never stop it. The result is the number of cells crossed
// (0 when the first step already leaves the board or hits a fixture, or for UNKNOWN); the
// crossed cells are from + k * step for k = 1 ... n, and the last of them is where it stops.
//
// This is the only place the rule is written down. `isBlocked(x, z)` is asked only about cells
// on the board, in the order the painter meets them. It does not allocate, so the solver can
// call it in its inner loops.
template <typename IsBlocked>
constexpr int slideLength(int width, int height, GridCell from, MOVE_SIDE side, IsBlocked&& isBlocked) {
  const int dx = moveStepX(side);
  const int dz = moveStepZ(side);
  if (dx == 0 && dz == 0) return 0;
  int crossed = 0;
  for (int x = from.x + dx, z = from.z + dz; x >= 0 && x < width && z >= 0 && z < height && !isBlocked(x, z);
       x += dx, z += dz)
    ++crossed;
  return crossed;
}

// The same rule with the walls taken from a layout.
inline int slideLength(const GridLayout& layout, GridCell from, MOVE_SIDE side) noexcept {
  return slideLength(layout.width(), layout.height(), from, side,
                     [&layout](int x, int z) { return layout.isBlocked(x, z); });
}

// One slide spelled out: the cells painted in the order the painter crosses them (the start
// cell is not among them) and the cell it stops on. An empty `crossed` means the request
// fails and the painter stays on `stop`, which is then its own cell.
struct SlidePath {
  std::vector<GridCell> crossed;
  GridCell stop;

  bool moved() const noexcept { return !crossed.empty(); }
};

SlidePath slide(const GridLayout& layout, GridCell from, MOVE_SIDE side);

// For a board that keeps its own tiles: `isBlocked(x, z)` tells whether the cell at column x,
// row z (always on the width x height board) is covered by a fixture.
SlidePath slide(int width, int height, GridCell from, MOVE_SIDE side,
                const std::function<bool(int x, int z)>& isBlocked);

}  // namespace game
