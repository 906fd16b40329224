#include "game/ui/UIMenu.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiTweens.hpp"

namespace game {

UIMenu::UIMenu() {
  defineOperation("animateOnExit", [this] { animateOnExit(); });
  defineOperation("destroyMe", [this] { destroyMe(); });
}

void UIMenu::start() {
  engine::Image* prompt = tap_to_play.get();
  if (!prompt) {
    engine::Log::warning("ui",
                         "menu \"" + gameObject().name() + "\": tap_to_play is not set; the prompt does not pulse");
    return;
  }
  // The menu waits for the player with only this gentle pulse moving: twenty pictures a
  // second show it as smooth, and a software renderer is spared two thirds of the drawing.
  engine::Tween::scale(prompt->transform(), 0.9f, 0.4f)
      .setEase(engine::Ease::InOutSine)
      .setLoops(-1, engine::LoopType::Yoyo)
      .setDrawRate(20.0f);
}

void UIMenu::animateOnExit() {
  if (engine::Image* prompt = tap_to_play.get()) {
    if (auto* group = prompt->gameObject().getComponent<engine::CanvasGroup>()) {
      engine::UiTweens::fade(*group, 0.0f, exitFadeSeconds);
    } else {
      // Without its group the prompt's children would stay visible; fade what there is.
      engine::Log::warning("ui", "menu \"" + gameObject().name() + "\": tap_to_play has no CanvasGroup");
      engine::UiTweens::fade(*prompt, 0.0f, exitFadeSeconds);
    }
  }
  if (engine::Image* image = logo.get()) engine::UiTweens::fade(*image, 0.0f, exitFadeSeconds);
  if (engine::Button* button = settings.get()) {
    // It is still visible while it fades, but a tap on it must already do nothing.
    button->interactable = false;
    if (auto* image = button->gameObject().getComponent<engine::Image>())
      engine::UiTweens::fade(*image, 0.0f, exitFadeSeconds);
  }
  // The 2 s wait outlasts the 0.25 s fades, so they can finish before the object goes.
  invoke("destroyMe", destroyAfterSeconds);
}

void UIMenu::destroyMe() { engine::destroy(&gameObject()); }

}  // namespace game
