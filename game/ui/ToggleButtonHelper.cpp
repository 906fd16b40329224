/*
 * Clears both faces before showing the chosen one, so repeated calls with the same value end in
 * the same state.
 */
#include "game/ui/ToggleButtonHelper.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

void ToggleButtonHelper::setActiveState(bool active) {
  if (activeToggle) activeToggle->setActive(false);
  if (inactiveToggle) inactiveToggle->setActive(false);
  if (engine::GameObject* face = active ? activeToggle.get() : inactiveToggle.get()) face->setActive(true);
}

}  // namespace game
