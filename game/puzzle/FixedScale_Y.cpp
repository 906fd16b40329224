/*
 * Inverts the reference's scale on y alone: with FixeScale 1, a reference of (3, 2, 5) gives (3,
 * 0.5, 5).
 */
#include "game/puzzle/FixedScale_Y.hpp"

#include "engine/core/Transform.hpp"
#include "game/puzzle/FixedScaleRule.hpp"

namespace game {

void FixedScale_Y::applyEditRule() {
  if (!fixedscale::hasReferences(static_cast<bool>(parent), gameObject(), "FixedScale_Y", reported_)) return;
  const glm::vec3 ref = parent->transform().localScale();
  const glm::vec3 cur = transform().localScale();
  // A zero x or z is copied as it is; just y keeps its current value.
  transform().setLocalScale(
      {ref.x, fixedscale::divided(FixeScale, ref.y, cur.y, gameObject(), "FixedScale_Y", reported_), ref.z});
}

}  // namespace game
