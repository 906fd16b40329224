#include "game/level/LevelComponents.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "game/level/GameplayController.hpp"
#include "game/level/GroundController.hpp"
#include "game/level/HouseController.hpp"
#include "game/level/RoofScript.hpp"

namespace game {

// The level subsystem's component types, each with the fields its prefabs may set.
void registerLevelComponents() {
  auto& registry = engine::ComponentRegistry::get();

  // The house parts and the ground.
  registry.add<HouseController>("HouseController").field("walls", &HouseController::walls);
  registry.add<RoofScript>("RoofScript").field("scaler", &RoofScript::scaler);
  registry.add<GroundController>("GroundController").field("gradient", &GroundController::gradient);

  // The level controller.
  GameplayController::registerType(registry);
}

}  // namespace game
