/*
 * Two inputs run independently here: start() arranges for the bar's end to be signalled, and
 * update() polls until the scene may be left. With or without a bar the signal is the same flag,
 * so update() has a single condition to test.
 */
#include "game/ui/LoadingController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/kit/Pluvo.hpp"
#include "game/state/Var.hpp"

namespace game {

LoadingController::LoadingController() {
  defineOperation("barFull", [this] { ui_loading_finished = true; });
}

void LoadingController::start() {
  engine::Time::setTargetFrameRate(60);
  if (engine::Image* bar = fill_image.get()) {
    // The tween belongs to the bar; the controller may go first.
    engine::UiTweens::fillAmount(*bar, 1.0f, fillSeconds)
        .setEase(engine::Ease::Linear)
        .onComplete([self = engine::Ref<LoadingController>(this)] {
          // The Ref yields null once the controller is gone, so a late completion does nothing.
          if (LoadingController* c = self.get()) c->ui_loading_finished = true;
        });
  } else {
    engine::Log::warning("ui", "loading scene: fill_image is not set; the scene waits the bar's time without one");
    invoke("barFull", fillSeconds);
  }
  loading = true;
}

void LoadingController::update() {
  if (!loading) return;
  if (engine::GameObject* popup = pluvo_gdpr_ui.get(); popup && popup->activeInHierarchy()) return;
  if (!started_loading_banner && Pluvo::isInitialized()) started_loading_banner = true;
  if (ui_loading_finished && started_loading_banner && Pluvo::isInitialized()) {
    // Cleared before the change is requested, so later frames return at the first test and
    // ChangeScene is called once.
    loading = false;
    Var::ChangeScene(nextScene, fadeColor, fadeDamp);
  }
}

}  // namespace game
