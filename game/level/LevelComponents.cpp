#include "engine/core/ComponentRegistry.hpp"
#include "game/GameComponents.hpp"

namespace game {

// The level subsystem's component types, each with the fields its prefabs may set.
void registerLevelComponents() {
  auto& registry = engine::ComponentRegistry::get();
  (void)registry;
}

}  // namespace game
