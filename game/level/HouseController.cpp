/*
 * Recolours the house body through its own renderer; the overload without arguments reads the
 * current environment paint from Var and hands it to the other.
 */
#include "game/level/HouseController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/state/Var.hpp"

namespace game {

HouseController::HouseController() {
  // An operation run by name passes no paint, so it depends on what Var holds at that moment.
  defineOperation("PaintOnLevelCompleted", [this] { PaintOnLevelCompleted(); });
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
