/*
 * Gathers the registrations of the engine and the game's subsystems behind one flag, so that
 * repeated calls do nothing.
 */
#include "game/scenes/GameComponents.hpp"

#include "engine/app/EngineComponents.hpp"
#include "game/ads/AdsComponents.hpp"
#include "game/editor/EditorComponents.hpp"
#include "game/level/LevelComponents.hpp"
#include "game/puzzle/PuzzleComponents.hpp"
#include "game/rewards/RewardsComponents.hpp"
#include "game/ui/UiComponents.hpp"

namespace game {

void registerGameComponents() {
  static bool done = false;
  if (done) return;
  // Set before the calls below, so a nested call would return at once.
  done = true;
  engine::registerEngineComponents();
  registerPuzzleComponents();
  registerEditorComponents();
  registerLevelComponents();
  registerUiComponents();
  registerAdsComponents();
  registerRewardsComponents();
}

}  // namespace game
