#pragma once
// Turns a window's pointer, finger and key events into the frame's engine::Input, whatever the
// platform delivers them: the desktop backend (SdlInput) and the browser's (WebInput) call the
// same entry points. Positions arrive in window coordinates (points, y down) and leave as
// drawable pixels with the origin at the lower left, y up, the way Screen measures them.
//
// With a phone platform (Device::isMobile()) the left mouse button also drives touch 0 with
// Began / Moved / Stationary / Ended phases, so the touch paths run on the desktop. Real
// finger events become touches in any platform mode; the first finger down is touch 0, the
// next ones 1, 2, ... and a finger that lifts frees its number for the next one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <unordered_map>

#include "engine/input/Gamepad.hpp"
#include "engine/input/Input.hpp"

namespace engine {

class WindowInput {
 public:
  virtual ~WindowInput() = default;

  // Window size in points and drawable size in pixels; they differ on high-DPI screens.
  void setSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);

  // Starts a frame: clears the previous frame's edges (Input::beginFrame) and delivers the
  // motion and releases that were held back because the press arrived in the same frame: the
  // frame of a press shows where it was pressed, so a swipe made within one frame (a quick
  // flick, a slow frame) still travels from its press to its release.
  void beginFrame();

  // The events, in window coordinates (y down).
  void mouseButton(bool down, glm::vec2 windowPosition, bool synthesizedFromTouch = false);
  void mouseMove(glm::vec2 windowPosition, bool synthesizedFromTouch = false);
  void key(Key k, bool down, bool repeat);
  // Finger positions are normalised to the window, 0..1, y down, as SDL reports them.
  void finger(std::int64_t fingerId, bool down, bool up, glm::vec2 normalized);
  // The platform took a finger over (a browser's touchcancel): its touch is cancelled and its
  // number freed.
  void fingerCanceled(std::int64_t fingerId);
  // A gamepad's button pressed or released, and its left stick's position (x right, y up,
  // -1 ... 1): they arrive as the keys Gamepad names. `pad` tells the pads apart (each has a
  // stick of its own); a pad that goes away should say so, so that its held keys let go.
  void padButton(int pad, PadButton button, bool down);
  void padStick(int pad, glm::vec2 position);
  void padRemoved(int pad);
  // For a platform that reads its pads once a frame (the browser): every button held now and
  // the stick; the buttons that changed since the pad's last reading are pressed or released.
  using PadButtons = std::array<bool, static_cast<std::size_t>(PadButton::Count)>;
  void padPolled(int pad, const PadButtons& held, glm::vec2 stick);
  // Focus lost: held touches are cancelled, held buttons and keys released.
  void focusLost();

  glm::vec2 toScreen(glm::vec2 windowPosition) const;

 private:
  void touchEvent(int id, glm::vec2 screen, bool down, bool up);
  int touchIdFor(std::int64_t fingerId, bool allocate);

  glm::vec2 windowSize_{540.0f, 960.0f};
  glm::vec2 drawableSize_{540.0f, 960.0f};
  // Touches that moved or lifted in the frame of their press: they move or end next frame, so
  // that the game sees the Began phase once, where the finger went down.
  std::unordered_map<int, glm::vec2> deferredMoves_;
  std::unordered_map<int, glm::vec2> deferredEnds_;
  // The same for the mouse: where it went after a press this frame, and its release.
  std::optional<glm::vec2> deferredMouse_;
  bool deferredMouseUp_ = false;
  std::unordered_map<std::int64_t, int> fingerIds_;
  std::unordered_map<int, Gamepad::Stick> sticks_;
  std::unordered_map<int, PadButtons> polled_;
};

}  // namespace engine
