#pragma once
// Turns SDL's window events into the frame's engine::Input through WindowInput's entry
// points: mouse buttons and motion, fingers, keys and focus changes.

#include "engine/platform/WindowInput.hpp"

union SDL_Event;

namespace engine {

class SdlInput : public WindowInput {
 public:
  // Dispatches one SDL event to WindowInput. Returns false for events it ignores.
  bool handle(const SDL_Event& event);
};

}  // namespace engine
