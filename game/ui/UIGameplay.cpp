#include "game/ui/UIGameplay.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/state/Var.hpp"

namespace game {

namespace {

engine::Tween slideX(engine::RectTransform& rt, float to) {
  engine::RectTransform* r = &rt;
  return engine::Tween::to(
      rt, [r] { return r->anchoredPosition.x; }, [r](float x) { r->anchoredPosition.x = x; }, to,
      UIGameplay::slideSeconds);
}

}  // namespace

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

engine::RectTransform* UIGameplay::stopSlide(const char* what) {
  engine::GameObject* button = skipWallButton.get();
  if (!button) {
    engine::Log::warning("ui", std::string("HUD \"") + gameObject().name() + "\": skipWallButton is not set; " + what +
                                   " does nothing");
    return nullptr;
  }
  engine::RectTransform& rt = engine::RectTransform::of(*button);
  engine::Tween::killTarget(&rt, false);
  return &rt;
}

void UIGameplay::showSkipWallButton() {
  engine::RectTransform* rt = stopSlide("showSkipWallButton");
  if (!rt) return;
  rt->anchoredPosition.x = hiddenX;
  slideX(*rt, shownX).setEase(engine::Ease::OutElastic, 1.0f, 0.75f);
  engine::GameObject& button = *skipWallButton.get();
  button.setActive(true);
  if (auto* b = button.getComponent<engine::Button>()) b->interactable = true;
}

void UIGameplay::hideSkipWallButton() {
  engine::RectTransform* rt = stopSlide("hideSkipWallButton");
  if (!rt) return;
  slideX(*rt, hiddenX).setEase(engine::Ease::InOutSine);
  if (auto* b = skipWallButton.get()->getComponent<engine::Button>()) b->interactable = false;
}

}  // namespace game
