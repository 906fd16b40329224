/*
 * Moves its own object first and then floors its direct children in their local space, so the
 * children's cells do not depend on the shift.
 */
#include "game/puzzle/StartPositionHelper.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

namespace game {

void StartPositionHelper::applyEditRule() {
  if (board) {
    const glm::vec3 s = board->transform().localScale();
    transform().setLocalPosition({-s.x * 0.5f, 0.0f, -s.z * 0.5f});
  } else if (!reported_) {
    reported_ = true;
    engine::Log::warning("layout", "StartPositionHelper on \"" + gameObject().name() +
                                       "\" has no board; only its children are snapped to cells");
  }
  // The board reads each child's cell from its whole-number position.
  for (engine::Transform* child : transform().children()) {
    const glm::vec3 p = child->localPosition();
    // floor rounds downward on both sides of zero, so 2.7 becomes 2 and -0.5 becomes -1.
    child->setLocalPosition({std::floor(p.x), p.y, std::floor(p.z)});
  }
}

}  // namespace game
