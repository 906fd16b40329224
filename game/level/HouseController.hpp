#pragma once
// The house body: the box the four walls stand on, stretched by the house assembly to
// (first wall's width, wall height, second wall's width). It keeps the walls in play order
// and takes the level's paint colour when the level is won.

#include <cstddef>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/puzzle/WallController.hpp"
#include "game/state/Var.hpp"

namespace game {

class HouseController : public engine::Component {
 public:
  // First to fourth wall, appended by the house assembly; empty in the template.
  std::vector<engine::Ref<WallController>> walls;

  HouseController();

  // The first wall after `wall`, in play order, that is not fully painted, and how many
  // places on it stands (1 for the neighbour); none after the last wall: the walk does not
  // wrap around.
  struct NextWall {
    WallController* wall = nullptr;
    std::size_t index = 0;
    int steps = 0;
  };
  NextWall nextUnpainted(const WallController& wall) const;

  // The body's own renderer takes the wall colour of `paint`, the colour the walls were
  // painted in. A house without a renderer stays as it is (with a log line).
  void PaintOnLevelCompleted(Var::WALL_PAINT paint);
  // The same with the paint colour of the stored level: right only until the next level is
  // stored, which the level flow does once the house is painted.
  void PaintOnLevelCompleted();
};

}  // namespace game
