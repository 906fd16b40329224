#pragma once
// The menu that waits for the first tap of a level: the game's logo, a pulsing "TAP TO PLAY"
// prompt and the settings button. The level flow calls animateOnExit when the level starts;
// the menu then fades out and removes itself two seconds later.
//
// The prompt and the logo must not catch pointers (a tap on them is a tap on the scene and
// starts the level); the settings button does, so that a first touch on it never starts it.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class UIMenu : public engine::Component {
 public:
  UIMenu();

  // The prompt; a CanvasGroup on the same object fades it with everything below it.
  engine::Ref<engine::Image> tap_to_play;
  engine::Ref<engine::Image> logo;
  engine::Ref<engine::Button> settings;

  // How long the exit fades take, and when the menu object is destroyed after the call.
  static constexpr float exitFadeSeconds = 0.25f;
  static constexpr float destroyAfterSeconds = 2.0f;

  // Fades the prompt, the logo and the settings button out; the settings button stops
  // reacting at once. "destroyMe" follows after destroyAfterSeconds.
  void animateOnExit();
  // Destroys the menu's scene object (and with it the running prompt pulse).
  void destroyMe();

 protected:
  // Starts the prompt pulse: from the scene scale to 0.9 and back, forever.
  void start() override;
};

}  // namespace game
