#include "engine/core/ComponentRegistry.hpp"
#include "game/GameComponents.hpp"

namespace game {

// The ui subsystem's component types, each with the fields its prefabs may set.
void registerUiComponents() {
  auto& registry = engine::ComponentRegistry::get();
  (void)registry;
}

}  // namespace game
