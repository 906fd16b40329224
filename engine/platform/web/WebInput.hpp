#pragma once
// The browser's events into the frame's engine::Input, through WindowInput: touches on the
// canvas (every finger; the first one down is touch 0, as on a phone), the left mouse button
// pressed on the canvas and followed over the whole window until it is released, keys while
// the page has focus, and focus lost (the window blurred, the page hidden). Events arrive
// between frames; they are kept and delivered at the start of the next frame, in order, so
// the frame sees each press once. Touches and handled keys are kept from the browser (no
// scrolling, zooming or mouse events made up from touches); F11 stays the browser's own.
//
// Gamepads with the browser's "standard" mapping are read once a frame through the page's
// Gamepad API and played as Gamepad says (the d-pad and the left stick slide, A is Enter, B
// Escape, Start the P key).
//
// Window coordinates are the canvas's CSS pixels from its top-left corner.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/WindowInput.hpp"

namespace engine {

class WebInput : public WindowInput {
 public:
  // Listens on the canvas named by a CSS selector ("#canvas") and on the window.
  explicit WebInput(std::string canvasSelector);
  ~WebInput() override;
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // WindowInput::beginFrame, then every event kept since the last frame.
  void beginFrame();

  // The key a KeyboardEvent's `code` names, as the game knows it ("ArrowUp" is Key::Up);
  // Key::Count for keys the game does not use.
  static Key keyForCode(const std::string& code);

  // What the listeners keep for the next frame; public for the listeners alone.
  struct Event {
    enum class Kind {
      MouseDown,
      MouseUp,
      MouseMove,
      FingerDown,
      FingerMove,
      FingerUp,
      FingerCancel,
      KeyDown,
      KeyUp,
      Blur
    };
    Kind kind;
    glm::vec2 position{0.0f};  // window coordinates; fingers: 0 ... 1 of the canvas
    std::int64_t finger = 0;
    Key key = Key::Count;
    bool repeat = false;
  };
  void keep(const Event& e) { events_.push_back(e); }
  const std::string& canvas() const { return canvas_; }

 private:
  std::string canvas_;
  std::vector<Event> events_;
  std::vector<int> padsSeen_;
  void readGamepads();
};

}  // namespace engine
