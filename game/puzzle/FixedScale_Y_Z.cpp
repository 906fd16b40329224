/*
 * Combines two references into one local scale: with FixeScale 1, an x scale of 3 from parent2 and
 * y and z scales of 2 and 4 from parent give (3, 0.5, 0.25).
 */
#include "game/puzzle/FixedScale_Y_Z.hpp"

#include "engine/core/Transform.hpp"
#include "game/puzzle/FixedScaleRule.hpp"

namespace game {

void FixedScale_Y_Z::applyEditRule() {
  // With either reference missing, no axis changes.
  if (!fixedscale::hasReferences(parent && parent2, gameObject(), "FixedScale_Y_Z", reported_)) return;
  const glm::vec3 yz = parent->transform().localScale();
  const glm::vec3 cur = transform().localScale();
  transform().setLocalScale({parent2->transform().localScale().x,
                             fixedscale::divided(FixeScale, yz.y, cur.y, gameObject(), "FixedScale_Y_Z", reported_),
                             fixedscale::divided(FixeScale, yz.z, cur.z, gameObject(), "FixedScale_Y_Z", reported_)});
}

}  // namespace game
