#pragma once
// The footprint of a fixture (window, door, ...) or of the start marker in whole cells. The
// object's local position in the board's Environment names its lower-left cell.

#include <cstdint>

#include "engine/core/Component.hpp"

namespace game {

class HouseObjectInfo : public engine::Component {
 public:
  // Cells along the rows (x) and along the columns (z); a size below 1 acts as 1.
  std::int32_t size_x = 1;
  std::int32_t size_y = 1;

  int footprintX() const { return size_x < 1 ? 1 : size_x; }
  int footprintZ() const { return size_y < 1 ? 1 : size_y; }
};

}  // namespace game
