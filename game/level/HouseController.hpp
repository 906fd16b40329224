#pragma once
// The house body: the box the four walls stand on, stretched by the house assembly to
// (first wall's width, wall height, second wall's width). It keeps the walls in play order
// and takes the level's paint colour when the level is won.

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/puzzle/WallController.hpp"

namespace game {

class HouseController : public engine::Component {
 public:
  // First to fourth wall, appended by the house assembly; empty in the template.
  std::vector<engine::Ref<WallController>> walls;

  HouseController();

  // The body's own renderer takes the wall colour of the level's paint colour, the colour the
  // walls were painted in. A house without a renderer stays as it is (with a log line).
  void PaintOnLevelCompleted();
};

}  // namespace game
