/*
 * Fills the component registry once per process, engine types first; a static flag turns later
 * calls into no-ops.
 */
#include "game/GameComponents.hpp"

#include "engine/app/EngineComponents.hpp"

namespace game {

void registerGameComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::registerEngineComponents();
  registerPuzzleComponents();
  registerLevelComponents();
  registerUiComponents();
  registerAdsComponents();
  registerRewardsComponents();
}

}  // namespace game
