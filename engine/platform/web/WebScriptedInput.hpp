#pragma once
// Scripted input in the browser build: the autoplay's touches, mouse presses and keys are
// dispatched on the page as DOM events (TouchEvent on the canvas, MouseEvent, KeyboardEvent),
// so they reach the game through the same listeners and the same WebInput as a player's, one
// frame after they were due. Screen pixels (origin lower left) become the canvas's client
// coordinates.

#include "engine/input/ScriptedInput.hpp"

namespace engine {

class WebScriptedInput final : public ScriptedInput {
 public:
  // Adds to what the window delivers (the window starts each frame's input).
  WebScriptedInput() : ScriptedInput(false) {}

 protected:
  void deliver(const std::vector<Ev>& events) override;
};

}  // namespace engine
