/*
 * Turns the count from slideLength into the crossed cells and the stop; the two overloads differ
 * only in where blocked cells come from.
 */
#include "game/puzzle/SlideRule.hpp"

namespace game {

namespace {

SlidePath spelledOut(GridCell from, MOVE_SIDE side, int crossedCount) {
  SlidePath path;
  path.crossed.reserve(static_cast<std::size_t>(crossedCount));
  GridCell cell = from;
  for (int k = 0; k < crossedCount; ++k) {
    cell.x += moveStepX(side);
    cell.z += moveStepZ(side);
    path.crossed.push_back(cell);
  }
  // From (1, 2) toward RIGHT with a count of 2 this is (3, 2); with 0 it is the starting cell.
  path.stop = cell;
  return path;
}

}  // namespace

SlidePath slide(const GridLayout& layout, GridCell from, MOVE_SIDE side) {
  return spelledOut(from, side, slideLength(layout, from, side));
}

SlidePath slide(int width, int height, GridCell from, MOVE_SIDE side,
                const std::function<bool(int x, int z)>& isBlocked) {
  return spelledOut(from, side, slideLength(width, height, from, side, isBlocked));
}

}  // namespace game
