/*
 * Builds the level's canvas and runs the changes between its screens on one ScreenStack. build
 * adds the screens, links them, sets the desktop texts and then measures how far the interface
 * reaches into the canvas, each step relying on the ones before it. The flow methods look a screen
 * up by name at each call and pass over a component that is absent. freeBand works from the stored
 * reaches, so an entrance animation that moves an element later does not move the house's band.
 */
#include "game/ui/LevelScreens.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/platform/Device.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/HintHandMime.hpp"
#include "game/ui/UIGameplay.hpp"
#include "game/ui/UILevelCompleted.hpp"
#include "game/ui/UIMenu.hpp"

namespace game {

namespace {

// Null when the stack has no such screen or the screen lacks a T, so one test at the caller covers
// both.
template <class T>
T* screenComponent(const ScreenStack& stack, const char* name) {
  engine::GameObject* o = stack.screen(name);
  return o ? o->getComponent<T>() : nullptr;
}

// The elements that bound the house's band at each moment, by path from the canvas: those
// anchored to the top edge, then those anchored to the bottom edge.
struct BandElements {
  std::vector<const char*> top;
  std::vector<const char*> bottom;
};
// The tables are built on first use and shared by reference afterwards. A path is the screen's
// name followed by its child's name, so renaming an object in a prefab silently drops it from the
// measurement.
const BandElements& bandElements(LevelScreens::Moment moment) {
  static const BandElements menu{{"Gameplay/LevelBadge", "Menu/Logo", "Menu/Settings"}, {"Menu/TapToPlay"}};
  // The skip-wall button rests in the top right corner, beside the level badge: the house
  // stays below it.
  static const BandElements play{
      {"Gameplay/LevelBadge", "Gameplay/WallLabel", "Gameplay/PauseButton", "Gameplay/SkipWallButton"}, {"Tutorial"}};
  // The double-reward button stands above the next button: the house stays clear of both.
  static const BandElements celebration{{"Gameplay/LevelBadge", "LevelCompleted/TopRibbon"},
                                        {"LevelCompleted/NextButton", "LevelCompleted/DubbleButton"}};
  switch (moment) {
    case LevelScreens::Moment::menu: return menu;
    case LevelScreens::Moment::play: return play;
    // Celebration leaves the switch for the return below it, which gives the function a result on
    // every path.
    case LevelScreens::Moment::celebration: break;
  }
  return celebration;
}

// The screen bounds of an element and everything under it.
std::optional<engine::UiRect> boundsOf(const engine::GameObject& object) {
  // Stays empty when neither the object nor anything under it has a frame. Otherwise the boxes are
  // merged: heights 10 to 50 and 40 to 90 give 10 to 90.
  std::optional<engine::UiRect> bounds;
  if (auto frame = engine::RectTransform::frameOf(object)) bounds = frame->screenBounds();
  for (const engine::Transform* child : object.transform().children()) {
    const auto inner = boundsOf(child->gameObject());
    if (!inner) continue;
    bounds = bounds
                 ? engine::UiRect::fromMinMax(glm::min(bounds->min, inner->min), glm::max(bounds->max(), inner->max()))
                 : *inner;
  }
  return bounds;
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
  stack.add(pausePopup, "UI/PausePopup", true);
  // Comes after every add because it finds the screens by name. The texts are set before measure,
  // so the bounds are read with the desktop font sizes in place.
  screens->wire(camera);
  screens->sayWhatThePlayerDoes();
  screens->measure();
  return screens;
}

void LevelScreens::wire(engine::GameObject& camera) {
  UIGameplay* hudPart = hudScreen();
  UILevelCompleted* completePart = levelCompleteScreen();
  if (hudPart && hudPart->skipWallButton) {
    // The button waits off the right edge, not clickable, until the level flow offers the
    // skip.
    engine::GameObject& skip = *hudPart->skipWallButton;
    // Only x changes. measure reads vertical bounds alone, so the button still counts at its
    // resting height while it waits off the edge.
    engine::RectTransform::of(skip).anchoredPosition.x = UIGameplay::hiddenX;
    if (auto* b = skip.getComponent<engine::Button>()) b->interactable = false;
    // The level-complete screen hides the HUD's skip-wall button while it is open.
    if (completePart) completePart->skipbutton = hudPart->skipWallButton;
  }
  // The confetti falls in front of the camera, wherever the camera flies.
  if (completePart && completePart->confetiRain)
    completePart->confetiRain->transform().setParent(&camera.transform(), false);
}

void LevelScreens::sayWhatThePlayerDoes() {
  // The prefabs speak to a phone; on the desktop the player clicks and uses the keys.
  if (engine::Device::isMobile() || !canvas_) return;
  // Sets text and size together, and does nothing when the path or its Text is missing.
  const auto say = [this](const char* path, const char* text, float fontSize) {
    engine::GameObject* o = canvas_->find(path);
    auto* label = o ? o->getComponent<engine::Text>() : nullptr;
    if (!label) return;
    label->text = text;
    label->fontSize = fontSize;
  };
  say("Menu/TapToPlay/Label", desktopPlayPrompt, 66.0f);
  say("Tutorial/Label", desktopHint, 46.0f);
}

// Screen bounds are divided by the canvas scale to give canvas units. With a scale of 2 and a
// canvas 1920 high, the screen is 3840 high; a top element whose lower edge is at 3600 reaches
// (3840 - 3600) / 2 = 120 down.
void LevelScreens::measure() {
  const auto* canvas = canvas_ ? canvas_->getComponent<engine::Canvas>() : nullptr;
  if (!canvas) return;
  const float scale = canvas->scaleFactor();
  const float screenHeight = canvas->size().y * scale;
  for (const Moment moment : {Moment::menu, Moment::play, Moment::celebration}) {
    // The enum's values index reach_, so a new moment needs a larger array and a place in the
    // loop's list.
    Reach& reach = reach_[static_cast<int>(moment)];
    // Cleared first, since the max below would otherwise keep a larger reach from an earlier
    // measurement.
    reach = {};
    const BandElements& elements = bandElements(moment);
    for (const auto& [paths, fromTop] : {std::pair{&elements.top, true}, std::pair{&elements.bottom, false}}) {
      for (const char* path : *paths) {
        const engine::GameObject* element = canvas_->find(path);
        const auto bounds = element ? boundsOf(*element) : std::nullopt;
        if (!bounds) continue;  // a screen left out: nothing of it covers the house
        if (fromTop)
          reach.fromTop = std::max(reach.fromTop, (screenHeight - bounds->min.y) / scale);
        else
          reach.fromBottom = std::max(reach.fromBottom, bounds->max().y / scale);
      }
    }
  }
}

FreeBand LevelScreens::freeBand(Moment moment) const {
  const auto* canvas = canvas_ ? canvas_->getComponent<engine::Canvas>() : nullptr;
  // Without a canvas the band is the default one, the full screen.
  if (!canvas) return {};
  const Reach& reach = reach_[static_cast<int>(moment)];
  // At least 1, so a canvas of zero height cannot cause a division by zero.
  const float units = std::max(canvas->size().y, 1.0f);
  FreeBand band;
  // With 1920 units, a bottom reach of 456 plus 24 of air gives 480 / 1920 = 0.25, and a top reach
  // of 264 gives 1 - 288 / 1920 = 0.85.
  band.bottom = std::clamp((reach.fromBottom + bandAir) / units, 0.0f, 0.9f);
  // The band keeps at least a tenth of the height even when the elements overlap. The 0.9 cap on
  // bottom keeps this lower limit within 1, as std::clamp requires.
  band.top = std::clamp(1.0f - (reach.fromTop + bandAir) / units, band.bottom + 0.1f, 1.0f);
  band.side = bandSide;
  return band;
}

UIMenu* LevelScreens::menuScreen() const { return screenComponent<UIMenu>(stack_, menu); }
UIGameplay* LevelScreens::hudScreen() const { return screenComponent<UIGameplay>(stack_, hud); }
UILevelCompleted* LevelScreens::levelCompleteScreen() const {
  return screenComponent<UILevelCompleted>(stack_, levelComplete);
}

void LevelScreens::leaveMenu() {
  // Fetched before the release, so the exit animation does not depend on the stack still knowing
  // the menu.
  UIMenu* m = menuScreen();
  stack_.release(menu);
  if (m) m->animateOnExit();
  if (UIGameplay* h = hudScreen()) h->showPlayControls(true);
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
  if (UIGameplay* h = hudScreen()) h->showPlayControls(false);
  UILevelCompleted* complete = levelCompleteScreen();
  // Shown before animate, so the entrance starts on a screen that is already up.
  stack_.show(levelComplete);
  if (complete) complete->animate();
}

namespace {
HintHandMime* handOf(const ScreenStack& stack) {
  engine::GameObject* hint = stack.screen(LevelScreens::hint);
  engine::GameObject* hand = hint ? hint->find("Hand") : nullptr;
  return hand ? hand->getComponent<HintHandMime>() : nullptr;
}
}  // namespace

// May be called before the hint shows: the hand stores the direction and starts gliding when it is
// enabled.
void LevelScreens::mimeHint(glm::vec2 direction) {
  if (HintHandMime* hand = handOf(stack_)) hand->mime(direction);
}

void LevelScreens::stopHintMime() {
  if (HintHandMime* hand = handOf(stack_)) hand->stopMiming();
}

void LevelScreens::openPause() {
  // Opening twice leaves a popup that is already shown untouched.
  if (!stack_.isShown(pausePopup)) stack_.show(pausePopup);
}

void LevelScreens::closePause() { stack_.hide(pausePopup); }

void LevelScreens::setPopupShown(engine::GameObject& popup, bool shown) {
  // Compares the object and not just its name, so a popup made by the scene that shares a stack
  // screen's name is still switched directly.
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
