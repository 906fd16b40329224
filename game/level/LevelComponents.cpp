#include "game/level/LevelComponents.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "game/level/GameplayController.hpp"
#include "game/level/GroundController.hpp"
#include "game/level/HouseController.hpp"
#include "game/level/LevelProgress.hpp"
#include "game/level/RoofScript.hpp"

namespace game {

// The level subsystem's component types, each with the fields its prefabs may set.
void registerLevelComponents() {
  auto& registry = engine::ComponentRegistry::get();

  // The house parts and the ground.
  registry.add<HouseController>("HouseController").field("walls", &HouseController::walls);
  registry.add<RoofScript>("RoofScript").field("scaler", &RoofScript::scaler);
  registry.add<GroundController>("GroundController").field("gradient", &GroundController::gradient);

  // The level's progress on the HUD and the level-complete screen, and the pause.
  registry.add<LevelProgress>("LevelProgress");

  // The level controller: its scene references.
  registry.add<GameplayController>("GameplayController")
      .field("housePrefab", &GameplayController::housePrefab)
      .field("cameraAncer", &GameplayController::cameraAncer)
      .field("cam", &GameplayController::cam)
      .field("ground", &GameplayController::ground)
      .field("ui_Menu", &GameplayController::ui_Menu)
      .field("ui_LevelCompleted", &GameplayController::ui_LevelCompleted)
      .field("ui_Gameplay", &GameplayController::ui_Gameplay)
      .field("ui_Tutorial", &GameplayController::ui_Tutorial)
      .field("ui_SettingsLayer", &GameplayController::ui_SettingsLayer)
      .field("ui_ExitLayer", &GameplayController::ui_ExitLayer)
      .field("ui_AndroidRateLayer", &GameplayController::ui_AndroidRateLayer)
      .field("Cointext", &GameplayController::Cointext);
}

}  // namespace game
