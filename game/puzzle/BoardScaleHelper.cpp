#include "game/puzzle/BoardScaleHelper.hpp"

#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"

namespace game {

void BoardScaleHelper::applyEditRule() {
  const glm::vec3 s = transform().localScale();
  transform().setLocalScale({std::floor(s.x), s.y, std::floor(s.z)});
}

void BoardScaleHelper::update() {
  // In play the layout is what it is: leave the update list for good.
  if (!engine::Runtime::isEditMode()) return Component::update();
  applyEditRule();
}

}  // namespace game
