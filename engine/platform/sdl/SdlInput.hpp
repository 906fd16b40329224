#pragma once
// Turns SDL's window events into the frame's engine::Input through WindowInput's entry
// points: mouse buttons and motion, fingers, keys, focus changes, and the game controllers
// (gamepads SDL has a mapping for): each one is opened when SDL reports it added, also those
// present at the start, and closed when it is removed; its buttons and left stick go to
// WindowInput as Gamepad says.

#include <optional>
#include <unordered_map>

#include "engine/platform/WindowInput.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlInput : public WindowInput {
 public:
  SdlInput() = default;
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Starts SDL's game controller subsystem; without it (a log line says why) the game plays
  // on without gamepads.
  void startGamepads();

  // Dispatches one SDL event to WindowInput. Returns false for events it ignores.
  bool handle(const SDL_Event& event);

  // The pad button of an SDL game controller button; nullopt for those the game does not use.
  static std::optional<PadButton> padButtonFor(int sdlControllerButton);
  // Gamepads open now.
  int openGamepads() const { return static_cast<int>(pads_.size()); }

 private:
  bool started_ = false;
  // By SDL joystick instance id.
  std::unordered_map<int, _SDL_GameController*> pads_;
  std::unordered_map<int, glm::vec2> stick_;
};

}  // namespace engine
