#pragma once

namespace game {

// One cell of a wall board: x is the column from the left edge, z the row from the bottom edge.
struct GridCell {
  int x = 0;
  int z = 0;

  friend constexpr bool operator==(GridCell, GridCell) = default;
};

}  // namespace game
