/*
 * Rounds the board's x and z scale down, so 6.9 becomes 6 and 0.4 becomes 0.
 */
#include "game/puzzle/BoardScaleHelper.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"

namespace game {

void BoardScaleHelper::applyEditRule() {
  const glm::vec3 s = transform().localScale();
  transform().setLocalScale({std::floor(s.x), s.y, std::floor(s.z)});
}

}  // namespace game
