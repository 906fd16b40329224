#pragma once
// The screens of a level and every change between them: the one place the gameplay scene and
// the Screens developer scene get their screens from, so that both stack and show the same.
//
// build() makes a canvas with, lowest first, the menu, the HUD, the swipe hint and the
// level-complete screen, the order the gameplay scene has always drawn them in, and above
// them the settings, exit and rate popups. At rest the
// menu and the HUD are shown; the HUD's skip-wall button waits off the right edge, not
// clickable, until the level flow offers the skip; the level-complete screen puts that
// button away while it is open; its confetti falls in front
// of the given camera.
//
// The level flow then calls, in this order:
//   leaveMenu         the first tap: the menu fades out and removes itself two seconds later;
//                     the HUD shows the wall in play and the pause button
//   showHint          the swipe hint fades in, at once or after a delay
//   dismissHint       a swipe was accepted: a pending hint is dropped, a shown one fades out
//   offerSkipWall     the player has spent the skip delay on a wall: the button slides in
//   putSkipWallAway   a wall is done: the skip-wall button slides out
//   showLevelComplete the hint fades out, the skip-wall button slides out, the wall label and
//                     the pause button go and the level-complete screen comes in with its
//                     entrance
// and, around them, mimeHint / stopHintMime (the hint's hand shows the wall's first move, and
// goes after the wall's first slide), openPause / closePause (the pause popup, on the stack
// like the popups below).
//
// The popups (settings, exit, rate) go on top of the same stack, added with blocksBelow, so
// that while one is shown nothing beneath it takes a press: the stack's catcher is what takes
// them (the popups' dimmed backdrops are only their look); setPopupShown shows or hides one
// at once (its controller runs its own entrance). The advert card is not a screen of the game: the advertising layer
// draws it on a canvas of its own above every other.
//
// On the desktop platform the prompts say what a desktop player does (desktopPlayPrompt,
// desktopHint); with --platform android|ios the phone texts of the prefabs stay.
//
// freeBand says how much of the screen the screens leave to the house at each moment of the
// level: on the menu the logo and the settings button above, the prompt below; in play the
// level badge and the skip-wall button's resting place above and the swipe hint below; in the celebration the ribbon
// above and the next button below. It is measured from the screens' own layout at rest (not from where an entrance
// animation has them now), in canvas units from the edge each element is anchored to, so it holds for any screen shape.
// Popups that are meant to cover the game are not part of it.

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "game/ui/FreeBand.hpp"
#include "game/ui/ScreenStack.hpp"

namespace game {

class UIGameplay;
class UILevelCompleted;
class UIMenu;

class LevelScreens : public engine::Component {
 public:
  // The screens' names, which are also their objects' names.
  static constexpr const char* menu = "Menu";
  static constexpr const char* hud = "Gameplay";
  static constexpr const char* hint = "Tutorial";
  static constexpr const char* levelComplete = "LevelCompleted";
  static constexpr const char* settingsPopup = "SettingsLayer";
  static constexpr const char* exitPopup = "ExitLayer";
  static constexpr const char* ratePopup = "AndroidRateLayer";
  static constexpr const char* pausePopup = "PausePopup";

  // The pending hint show's tween id (the level controller's hintTweenId).
  static constexpr int hintTweenId = 99874;
  static constexpr float hintFadeInSeconds = 0.3f;
  static constexpr float hintFadeOutSeconds = 0.2f;

  // The moments of a level whose interface leaves the house a band of its own.
  enum class Moment { menu = 0, play = 1, celebration = 2 };
  static constexpr const char* desktopPlayPrompt = "CLICK TO PLAY";
  static constexpr const char* desktopHint = "ARROW KEYS OR DRAG";

  // Canvas units kept between the house and the interface's elements.
  static constexpr float bandAir = 24.0f;
  // The share of the screen's width kept clear at each side.
  static constexpr float bandSide = 0.03f;

  // Use build(); the component lives on the canvas object whose screens it holds.
  explicit LevelScreens(engine::GameObject& canvas) : stack_(canvas), canvas_(&canvas) {}

  // A new root object "Canvas" with a Canvas, this component and the level's screens (a
  // screen whose template does not load is left out, with a log line).
  static LevelScreens* build(engine::GameObject& camera);

  ScreenStack& stack() { return stack_; }
  const ScreenStack& stack() const { return stack_; }
  engine::GameObject* screen(const char* name) const { return stack_.screen(name); }
  UIMenu* menuScreen() const;
  UIGameplay* hudScreen() const;
  UILevelCompleted* levelCompleteScreen() const;

  void leaveMenu();
  // 0 s: at once.
  void showHint(float delaySeconds);
  void dismissHint();
  void offerSkipWall();
  void putSkipWallAway();
  void showLevelComplete();
  // The hint's hand swipes toward `direction` (canvas axes, y up), or is put away.
  void mimeHint(glm::vec2 direction);
  void stopHintMime();
  void openPause();
  void closePause();
  bool pauseShown() const { return stack_.isShown(pausePopup); }
  // Shows or hides `popup` when it is one of this stack's screens; otherwise (a popup the
  // scene made itself) activates or deactivates it.
  void setPopupShown(engine::GameObject& popup, bool shown);

  // The band of the current screen left free for the house at `moment`.
  FreeBand freeBand(Moment moment) const;

 private:
  // How far the elements of a moment reach into the canvas, in canvas units: down from its
  // top edge, up from its bottom edge.
  struct Reach {
    float fromTop = 0.0f;
    float fromBottom = 0.0f;
  };
  void wire(engine::GameObject& camera);
  void measure();
  void sayWhatThePlayerDoes();

  ScreenStack stack_;
  engine::Ref<engine::GameObject> canvas_;
  Reach reach_[3];
};

}  // namespace game
