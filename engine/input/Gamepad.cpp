/*
 * Turns pad input into the game's keys: two stateless tables map the buttons, and a flag in each
 * Stick makes one push count once.
 */
#include "engine/input/Gamepad.hpp"

#include <cmath>

namespace engine {

Key Gamepad::keyFor(PadButton button) {
  switch (button) {
    case PadButton::A: return Key::Enter;
    case PadButton::B: return Key::Escape;
    case PadButton::Start: return Key::P;
    case PadButton::DPadUp: return Key::Up;
    case PadButton::DPadDown: return Key::Down;
    case PadButton::DPadLeft: return Key::Left;
    case PadButton::DPadRight: return Key::Right;
    case PadButton::Count: break;
  }
  // Not a real key: never index the key arrays of Input with it.
  return Key::Count;
}

std::optional<PadButton> Gamepad::standardButton(int index) {
  switch (index) {
    case 0: return PadButton::A;
    case 1: return PadButton::B;
    case 9: return PadButton::Start;
    case 12: return PadButton::DPadUp;
    case 13: return PadButton::DPadDown;
    case 14: return PadButton::DPadLeft;
    case 15: return PadButton::DPadRight;
    default: return std::nullopt;
  }
}

std::optional<Key> Gamepad::Stick::move(glm::vec2 p) {
  const float ax = std::fabs(p.x), ay = std::fabs(p.y);
  if (!armed_) {
    // With x alone: 0.6 presses Right, 0.4 gives nothing, 0.2 arms again, 0.5 presses.
    if (ax < releaseAt && ay < releaseAt) armed_ = true;
    return std::nullopt;
  }
  if (ax < pressAt && ay < pressAt) return std::nullopt;
  armed_ = false;
  // A tie goes to the horizontal axis.
  if (ax >= ay) return p.x > 0.0f ? Key::Right : Key::Left;
  return p.y > 0.0f ? Key::Up : Key::Down;
}

}  // namespace engine
