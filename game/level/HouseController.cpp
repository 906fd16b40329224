/*
 * Finds the next wall to play after a given one, and recolours the house body through its own mesh
 * renderer.
 */
#include "game/level/HouseController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/state/Var.hpp"

namespace game {

HouseController::HouseController() {
  defineOperation("PaintOnLevelCompleted", [this] { PaintOnLevelCompleted(); });
}

HouseController::NextWall HouseController::nextUnpainted(const WallController& wall) const {
  std::size_t index = 0;
  while (index < walls.size() && walls[index].get() != &wall) ++index;
  // A wall that is not in the list leaves index at walls.size(), so the loop body is skipped and
  // the result is empty. From index 1 of four, with 2 painted and 3 not, it returns index 3 and
  // steps 2.
  for (std::size_t j = index + 1; j < walls.size(); ++j)
    if (walls[j] && !walls[j]->isFullyPainted) return {walls[j].get(), j, static_cast<int>(j - index)};
  return {};
}

void HouseController::PaintOnLevelCompleted() { PaintOnLevelCompleted(Var::getEnviromentColor()); }

void HouseController::PaintOnLevelCompleted(Var::WALL_PAINT paint) {
  auto* renderer = gameObject().getComponent<engine::MeshRenderer>();
  if (!renderer) {
    engine::Log::warning("house", "\"" + gameObject().name() + "\" has no renderer to paint");
    return;
  }
  renderer->setColor(Var::getWallColor(paint));
}

}  // namespace game
