/*
 * Combines two references into one local scale: with FixeScale 1, x and y scales of 2 and 4 and a
 * z scale of 3 give (0.5, 0.25, 3).
 */
#include "game/puzzle/FixedScale_Y_X.hpp"

#include "engine/core/Transform.hpp"
#include "game/puzzle/FixedScaleRule.hpp"

namespace game {

void FixedScale_Y_X::applyEditRule() {
  // Both references are needed, so with one missing no axis changes.
  if (!fixedscale::hasReferences(parent_X_Y && parent_Z, gameObject(), "FixedScale_Y_X", reported_)) return;
  const glm::vec3 xy = parent_X_Y->transform().localScale();
  const glm::vec3 cur = transform().localScale();
  transform().setLocalScale({fixedscale::divided(FixeScale, xy.x, cur.x, gameObject(), "FixedScale_Y_X", reported_),
                             fixedscale::divided(FixeScale, xy.y, cur.y, gameObject(), "FixedScale_Y_X", reported_),
                             parent_Z->transform().localScale().z});
}

}  // namespace game
