#pragma once
// The screens of one canvas, stacked in a fixed order, and who shows and hides them.
//
// Each screen is made from its template under the canvas when it is added, above every
// screen added before it; that is its place for good, so the drawing order and the order in
// which screens catch the pointer are the order of the add calls. A popup or a full-screen
// advert card is added after the screens it covers.
//
// A screen is shown from the call that shows it (show, or fadeIn once its delay is over)
// until the call that hides it (fadeOut, hide, release), even while a fade is still running;
// a screen whose object is gone is not shown. top() is the highest shown screen.
//
// A screen added with blocksBelow gets a transparent full-screen catcher just below it,
// present exactly while the screen is shown: every press outside the screen's own buttons
// lands on the catcher, so no button beneath and nothing in the 3D scene (which asks
// EventSystem::isPointerOverGameObject first) reacts.
//
// The fades are the game's: a CanvasGroup alpha tween (UiTweens::fade) eased in-out sine.
// A screen without a CanvasGroup on its root appears and goes at once (with a log line).
// Calls naming a screen the stack does not hold change nothing and say so in the log.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Sequence.hpp"

namespace engine {
class Button;
}

namespace game {

class ScreenStack {
 public:
  static constexpr engine::Ease fadeEase = engine::Ease::InOutSine;

  // The screens go under `canvas` (an object with a Canvas, or under one). The stack stays
  // where it is made: a delayed show calls back into it, and is stopped when it goes.
  explicit ScreenStack(engine::GameObject& canvas);
  ~ScreenStack();
  ScreenStack(const ScreenStack&) = delete;
  ScreenStack& operator=(const ScreenStack&) = delete;

  // Makes the screen from the template at `prefabPath` on top of the stack, active or not as
  // the template says (and so shown or not). Returns nullptr, and adds nothing, when the
  // template does not load (Resources logs why).
  engine::GameObject* add(const std::string& name, const std::string& prefabPath, bool blocksBelow = false);

  engine::GameObject* screen(std::string_view name) const;
  // The names, lowest first.
  std::vector<std::string> names() const;

  // Active, shown and (with a CanvasGroup) fully opaque at once; a pending change is dropped.
  void show(std::string_view name);
  // Shown after `delaySeconds` (at once for 0): active, its alpha from 0 to 1 over `seconds`.
  // The pending part is a sequence with the id `tweenId` (0: none) bound to the screen.
  void fadeIn(std::string_view name, float seconds, float delaySeconds = 0.0f, int tweenId = 0);
  // Hidden from the call on: a pending fadeIn is dropped and, when the screen is active, its
  // alpha goes from where it is to 0 over `seconds`, after which it is deactivated. On a
  // screen already hidden it only drops a pending fadeIn: a fade-out under way runs on as
  // it started, however often it is asked for again.
  void fadeOut(std::string_view name, float seconds);
  // Hidden and inactive at once.
  void hide(std::string_view name);
  // Hidden from the call on, the screen itself running its exit (the menu fades itself out
  // and destroys itself); nothing of the screen is touched here.
  void release(std::string_view name);

  bool isShown(std::string_view name) const;
  // The highest shown screen, or "" when none is.
  std::string top() const;
  // Shown, and no shown screen above it blocks what is below.
  bool acceptsClicks(std::string_view name) const;
  // The buttons a player can press now, lowest screen first: on a screen that accepts
  // clicks, clickable (Button::isClickable), and topmost under the pointer at their centre
  // (a button still off the edge, at scale 0 or covered by another screen is not).
  std::vector<engine::Button*> clickableButtons() const;

 private:
  struct Layer {
    std::string name;
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::GameObject> blocker;  // only for a screen that blocks what is below
    bool blocksBelow = false;
    bool shown = false;
    engine::Sequence pending;   // a delayed show, or a fade-out that deactivates at its end
    bool pendingShows = false;  // which of the two
  };

  Layer* find(std::string_view name, const char* call);
  const Layer* find(std::string_view name) const;
  void setShown(Layer& layer, bool shown);
  void stopChanges(Layer& layer);
  void appear(Layer& layer, float seconds);
  static engine::GameObject* makeBlocker(engine::GameObject& canvas, const std::string& name);

  engine::Ref<engine::GameObject> canvas_;
  std::vector<Layer> layers_;  // lowest first
};

}  // namespace game
