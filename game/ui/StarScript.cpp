/*
 * Switches both faces off and then the chosen one on, so the state before the call does not
 * matter; an unset face is skipped.
 */
#include "game/ui/StarScript.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

void StarScript::refreshState(bool active) {
  if (activeState) activeState->setActive(false);
  if (inactiveState) inactiveState->setActive(false);
  if (engine::GameObject* face = active ? activeState.get() : inactiveState.get()) face->setActive(true);
}

}  // namespace game
