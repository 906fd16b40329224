/*
 * Overwrites the recorded position at each enabling, so it holds the latest reading, not the
 * first.
 */
#include "game/ui/iPhoneXOffset.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

void iPhoneXOffset::onEnable() { initial_position = transform().localPosition(); }

}  // namespace game
