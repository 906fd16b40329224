#include "game/puzzle/ComposerController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/puzzle/WallController.hpp"

namespace game {

void ComposerController::start() {
  engine::Time::setTargetFrameRate(60);
  if (!levelParent) {
    engine::Log::warning("composer", "no levelParent: nothing to preview");
    return;
  }
  // A copy: preparing a wall adds objects under it, never under levelParent, but the list
  // must not depend on that.
  const std::vector<engine::Transform*> children = levelParent->transform().children();
  for (engine::Transform* child : children) {
    auto* wall = child->gameObject().getComponent<WallController>();
    if (!wall) continue;
    wall->prepare();
    wall->showPainter(false);
  }
}

}  // namespace game
