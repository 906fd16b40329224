/*
 * Sets the local position to half the board's local scale with y forced to 0, so a 7 x 5 board
 * gives (3.5, 0, 2.5); reported_ limits the missing-board warning to one.
 */
#include "game/puzzle/WallPositionHelper.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

namespace game {

void WallPositionHelper::applyEditRule() {
  if (!positionSnaping) return;
  if (!board) {
    if (!reported_) {
      reported_ = true;
      engine::Log::warning("layout",
                           "WallPositionHelper on \"" + gameObject().name() + "\" has no board; left in place");
    }
    return;
  }
  const glm::vec3 s = board->transform().localScale();
  transform().setLocalPosition({s.x * 0.5f, 0.0f, s.z * 0.5f});
}

}  // namespace game
