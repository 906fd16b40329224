#pragma once
// The house body: the box the four walls stand on, stretched by the house assembly to
// (first wall's width, wall height, second wall's width). It keeps the walls in play order
// and takes the level's paint colour when the level is won.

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

  // The body's own renderer takes the wall colour of `paint`, the colour the walls were
  // painted in. A house without a renderer stays as it is (with a log line).
  void PaintOnLevelCompleted(Var::WALL_PAINT paint);
  // The same with the paint colour of the stored level: right only until the next level is
  // stored, which the level flow does once the house is painted.
  void PaintOnLevelCompleted();
};

}  // namespace game
