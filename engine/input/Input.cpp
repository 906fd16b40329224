#include "engine/input/Input.hpp"

#include <algorithm>

#include "engine/core/Runtime.hpp"

namespace engine {

Input::State& Input::state() {
  static State s;
  // From its first use on, the frame's input starts fresh with every new runtime (before that
  // use it is fresh anyway).
  static const bool hooked = (Runtime::addResetHook(&Input::reset), true);
  (void)hooked;
  return s;
}

void Input::beginFrame() {
  auto& s = state();
  s.mouseDown = false;
  s.mouseUp = false;
  std::fill(std::begin(s.keysDown), std::end(s.keysDown), false);
  // Ended and cancelled touches are gone; the others are stationary until an event moves them.
  std::erase_if(s.touches,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
}

void Input::reset() { state() = State{}; }

}  // namespace engine
