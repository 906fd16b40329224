/*
 * Plays the exit popup's entrance, also offered as the operation "prepare"; without a panel it
 * logs a warning and does nothing.
 */
#include "game/ui/ExitLayerController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"

namespace game {

ExitLayerController::ExitLayerController() {
  defineOperation("prepare", [this] { prepare(); });
}

void ExitLayerController::prepare() {
  engine::GameObject* panel = popup.get();
  if (!panel) {
    engine::Log::warning("ui", "exit popup \"" + gameObject().name() + "\": popup is not set");
    return;
  }
  // Must come before the scale is zeroed, or a running entrance would compete with the new one
  // over the same scale.
  engine::Tween::killTarget(&panel->transform(), false);
  panel->transform().setLocalScale(glm::vec3(0.0f));
  engine::Tween::scale(panel->transform(), 1.0f, entranceSeconds)
      .setEase(engine::Ease::OutElastic, 1.0f, 0.65f)
      .setId(entranceTweenId);
}

}  // namespace game
