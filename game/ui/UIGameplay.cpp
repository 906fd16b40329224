/*
 * Writes the HUD's labels and moves the skip-wall button in and out. Both slides begin with
 * stopSlide, which kills the tween on the button's RectTransform and returns that rectangle for
 * the next one, so two slides do not pull at it together. Parts that are not set are skipped, with
 * a warning for the level label and the skip-wall button.
 */
#include "game/ui/UIGameplay.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/state/Var.hpp"

namespace game {

UIGameplay::UIGameplay() {
  defineOperation("showSkipWallButton", [this] { showSkipWallButton(); });
  defineOperation("hideSkipWallButton", [this] { hideSkipWallButton(); });
}

void UIGameplay::start() {
  if (engine::Text* label = levelLabel.get()) {
    label->text = "LEVEL " + std::to_string(Var::getLevel());
  } else {
    engine::Log::warning("ui", "HUD \"" + gameObject().name() + "\": levelLabel is not set");
  }
}

void UIGameplay::showWall(int n, int count) {
  if (engine::Text* label = wallLabel.get()) label->text = "WALL " + std::to_string(n) + "/" + std::to_string(count);
}

void UIGameplay::showPlayControls(bool shown) {
  if (engine::Text* label = wallLabel.get()) label->gameObject().setActive(shown);
  if (engine::GameObject* button = pauseButton.get()) button->setActive(shown);
}

engine::RectTransform* UIGameplay::stopSlide(const char* what) {
  engine::GameObject* button = skipWallButton.get();
  if (!button) {
    engine::Log::warning(
        "ui", std::string("HUD \"") + gameObject().name() + "\": skipWallButton is not set; " + what + " does nothing");
    return nullptr;
  }
  engine::RectTransform& rt = engine::RectTransform::of(*button);
  engine::Tween::killTarget(&rt, false);
  return &rt;
}

void UIGameplay::showSkipWallButton() {
  engine::RectTransform* rt = stopSlide("showSkipWallButton");
  if (!rt) return;
  // A slide-out still under way is not turned round: a button caught at x = 60 jumps to 200 and
  // travels the full 280 units to -80.
  rt->anchoredPosition.x = hiddenX;
  engine::UiTweens::anchorPosX(*rt, shownX, slideSeconds).setEase(engine::Ease::OutElastic, 1.0f, 0.75f);
  engine::GameObject& button = *skipWallButton.get();
  // The level-complete screen may have switched the object off. It comes back on only after x is
  // set to hiddenX, so it does not flash at its old place.
  button.setActive(true);
  if (auto* b = button.getComponent<engine::Button>()) b->interactable = true;
}

void UIGameplay::hideSkipWallButton() {
  engine::RectTransform* rt = stopSlide("hideSkipWallButton");
  if (!rt) return;
  engine::UiTweens::anchorPosX(*rt, hiddenX, slideSeconds).setEase(engine::Ease::InOutSine);
  if (auto* b = skipWallButton.get()->getComponent<engine::Button>()) b->interactable = false;
}

}  // namespace game
