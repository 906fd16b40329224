/*
 * Switches both faces off before switching the wanted one on, so the two never stay on together.
 */
#include "game/ui/AndroidRateButtonHelper.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

void AndroidRateButtonHelper::refreshState(bool active) {
  if (activeState) activeState->setActive(false);
  if (inactiveState) inactiveState->setActive(false);
  if (engine::GameObject* face = active ? activeState.get() : inactiveState.get()) face->setActive(true);
}

}  // namespace game
