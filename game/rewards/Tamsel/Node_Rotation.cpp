/*
 * Writes an absolute local angle about z, unlike RotateBy, which adds to the current one.
 */
#include "game/rewards/Tamsel/Node_Rotation.hpp"

#include "engine/core/Transform.hpp"
#include "game/rewards/Tamsel/Tweener.hpp"

namespace game::Tamsel {

void Node_Rotation::SetRotation(Tweener& node, double angle) {
  node.transform().setLocalEulerAngles({0.0f, 0.0f, static_cast<float>(angle)});
}

}  // namespace game::Tamsel
