/*
 * Sets the object's local scale to FixeScale divided by the reference's local scale, axis by axis:
 * FixeScale 1 against (2, 4, 0.5) gives (0.5, 0.25, 2).
 */
#include "game/puzzle/FixedScale.hpp"

#include "engine/core/Transform.hpp"
#include "game/puzzle/FixedScaleRule.hpp"

namespace game {

void FixedScale::applyEditRule() {
  // Must come before parent is dereferenced; reported_ is shared with the zero-scale warnings, so
  // whichever comes first silences the rest.
  if (!fixedscale::hasReferences(static_cast<bool>(parent), gameObject(), "FixedScale", reported_)) return;
  const glm::vec3 ref = parent->transform().localScale();
  const glm::vec3 cur = transform().localScale();
  transform().setLocalScale({fixedscale::divided(FixeScale, ref.x, cur.x, gameObject(), "FixedScale", reported_),
                             fixedscale::divided(FixeScale, ref.y, cur.y, gameObject(), "FixedScale", reported_),
                             fixedscale::divided(FixeScale, ref.z, cur.z, gameObject(), "FixedScale", reported_)});
}

}  // namespace game
