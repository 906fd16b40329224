#pragma once
// A gamepad, read as the keys the game already knows, so that every screen and the painter
// answer it without knowing it is there. The desktop reads it through SDL's game controller
// (any pad SDL has a mapping for), the browser through the page's Gamepad API (pads with the
// "standard" mapping); both hand their buttons and the left stick to WindowInput, which asks
// this table:
//
//   d-pad up, down, left, right   the arrow keys: the painter slides
//   left stick, pushed            the arrow key of the way it is pushed furthest, once per push
//   A (the lower face button)     Enter: starts the level from the menu, presses the shown
//                                 popup's primary button
//   B (the right face button)     Escape: backs out of a popup as Escape does
//   Start                         P: whatever the P key does (the pause)
//
// The stick presses when it is pushed past pressAt along its stronger axis and is ready for
// the next push once it is back inside releaseAt on both axes, so a stick held over gives
// one slide, as one swipe does, and a stick resting a little off centre gives none.

#include <glm/glm.hpp>
#include <optional>

#include "engine/input/Input.hpp"

namespace engine {

enum class PadButton { A, B, Start, DPadUp, DPadDown, DPadLeft, DPadRight, Count };

class Gamepad {
 public:
  static constexpr float pressAt = 0.5f;
  static constexpr float releaseAt = 0.3f;

  // The key a pad button stands for.
  static Key keyFor(PadButton button);

  // The pad button of a button index in the browser's "standard" gamepad mapping (0 is the
  // lower face button, 1 the right one, 9 Start, 12 to 15 the d-pad up, down, left, right);
  // nullopt for the buttons the game does not use.
  static std::optional<PadButton> standardButton(int index);

  // The left stick of one pad, turned into presses.
  class Stick {
   public:
    // The stick's position, each axis -1 ... 1, x to the right and y UP (SDL and the browser
    // give y down: negate it). Returns the arrow key pressed by this move, if any.
    std::optional<Key> move(glm::vec2 position);

   private:
    bool armed_ = true;
  };
};

}  // namespace engine
