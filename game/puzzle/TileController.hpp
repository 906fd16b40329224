#pragma once
// One cell of a wall board. Tiles carry it, and so does the painter, whose x_pos/z_pos name
// the cell it stands on. It has no behaviour of its own: the board reads and writes it.

#include <cstdint>

#include "engine/core/Component.hpp"

namespace game {

class TileController : public engine::Component {
 public:
  // Column from the board's left edge and row from its bottom edge.
  std::int32_t x_pos = 0;
  std::int32_t z_pos = 0;
  // Covered by a fixture: blocks every slide and counts as done.
  bool isUsed = false;
  bool isPainted = false;
  // Covered by the start marker.
  bool isPainterStartTile = false;
};

}  // namespace game
