#include "game/ui/LevelScreens.hpp"

#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/UIGameplay.hpp"
#include "game/ui/UILevelCompleted.hpp"
#include "game/ui/UIMenu.hpp"

namespace game {

namespace {

template <class T>
T* screenComponent(const ScreenStack& stack, const char* name) {
  engine::GameObject* o = stack.screen(name);
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

LevelScreens* LevelScreens::build(engine::GameObject& camera) {
  auto* canvas = engine::GameObject::create("Canvas");
  canvas->addComponent<engine::Canvas>();
  auto* screens = canvas->addComponent<LevelScreens>(*canvas);
  ScreenStack& stack = screens->stack_;
  stack.add(menu, "UI/Menu");
  stack.add(hud, "UI/Gameplay");
  stack.add(hint, "UI/Tutorial");
  stack.add(levelComplete, "UI/LevelCompleted");
  stack.add(settingsPopup, "UI/SettingsLayer", true);
  stack.add(exitPopup, "UI/ExitLayer", true);
  stack.add(ratePopup, "UI/AndroidRateLayer", true);
  screens->wire(camera);
  return screens;
}

void LevelScreens::wire(engine::GameObject& camera) {
  UIGameplay* hudPart = hudScreen();
  UILevelCompleted* completePart = levelCompleteScreen();
  if (hudPart && hudPart->skipWallButton) {
    // The button waits off the right edge, not clickable, until the level flow offers the
    // skip.
    engine::GameObject& skip = *hudPart->skipWallButton;
    engine::RectTransform::of(skip).anchoredPosition.x = UIGameplay::hiddenX;
    if (auto* b = skip.getComponent<engine::Button>()) b->interactable = false;
    // The level-complete screen hides the HUD's skip-wall button while it is open.
    if (completePart) completePart->skipbutton = hudPart->skipWallButton;
  }
  // The confetti falls in front of the camera, wherever the camera flies.
  if (completePart && completePart->confetiRain)
    completePart->confetiRain->transform().setParent(&camera.transform(), false);
}

UIMenu* LevelScreens::menuScreen() const { return screenComponent<UIMenu>(stack_, menu); }
UIGameplay* LevelScreens::hudScreen() const { return screenComponent<UIGameplay>(stack_, hud); }
UILevelCompleted* LevelScreens::levelCompleteScreen() const {
  return screenComponent<UILevelCompleted>(stack_, levelComplete);
}

void LevelScreens::leaveMenu() {
  UIMenu* m = menuScreen();
  stack_.release(menu);
  if (m) m->animateOnExit();
}

void LevelScreens::showHint(float delaySeconds) { stack_.fadeIn(hint, hintFadeInSeconds, delaySeconds, hintTweenId); }

void LevelScreens::dismissHint() { stack_.fadeOut(hint, hintFadeOutSeconds); }

void LevelScreens::offerSkipWall() {
  if (UIGameplay* h = hudScreen()) h->showSkipWallButton();
}

void LevelScreens::putSkipWallAway() {
  if (UIGameplay* h = hudScreen()) h->hideSkipWallButton();
}

void LevelScreens::showLevelComplete() {
  dismissHint();
  putSkipWallAway();
  UILevelCompleted* complete = levelCompleteScreen();
  stack_.show(levelComplete);
  if (complete) complete->animate();
}

void LevelScreens::setPopupShown(engine::GameObject& popup, bool shown) {
  if (stack_.screen(popup.name()) != &popup) {
    popup.setActive(shown);
    return;
  }
  if (shown)
    stack_.show(popup.name());
  else
    stack_.hide(popup.name());
}

}  // namespace game
