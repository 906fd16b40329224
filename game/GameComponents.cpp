#include "game/GameComponents.hpp"

#include "engine/core/ComponentRegistry.hpp"

namespace game {

void registerGameComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::registerEngineComponents();
  registerPuzzleComponents();
  registerLevelComponents();
  registerUiComponents();
}

}  // namespace game
