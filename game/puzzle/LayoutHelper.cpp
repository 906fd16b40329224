#include "game/puzzle/LayoutHelper.hpp"

#include "engine/core/Runtime.hpp"

namespace game {

void LayoutHelper::update() {
  // In play the layout is what it is: leave the update list for good.
  if (!engine::Runtime::isEditMode()) return Component::update();
  applyEditRule();
}

}  // namespace game
