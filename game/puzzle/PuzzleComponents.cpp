#include "engine/core/ComponentRegistry.hpp"
#include "game/GameComponents.hpp"

namespace game {

// The puzzle subsystem's component types, each with the fields its prefabs may set.
void registerPuzzleComponents() {
  auto& registry = engine::ComponentRegistry::get();
  (void)registry;
}

}  // namespace game
