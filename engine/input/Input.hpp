#pragma once
// The frame's input, filled at the start of each frame by an input source (SDL events, or a
// script in tests). Positions are screen pixels with the origin at the lower left, y up.

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Up, Down, Left, Right, Escape, Space, Enter, Backspace, F11, A, D, S, W, R, N, P, Count };

class Input {
 public:
  // Touches present this frame (the first one is touches()[0]).
  static const std::vector<Touch>& touches() { return state().touches; }
  static int touchCount() { return static_cast<int>(state().touches.size()); }
  static const Touch& getTouch(int i) { return state().touches.at(static_cast<std::size_t>(i)); }

  static glm::vec2 mousePosition() { return state().mouse; }
  // Button 0 is the left button.
  static bool getMouseButtonDown(int button) { return button == 0 && state().mouseDown; }
  static bool getMouseButton(int button) { return button == 0 && state().mouseHeld; }
  static bool getMouseButtonUp(int button) { return button == 0 && state().mouseUp; }

  // Pressed this frame.
  static bool getKeyDown(Key k) { return state().keysDown[static_cast<int>(k)]; }
  // Held down.
  static bool getKey(Key k) { return state().keysHeld[static_cast<int>(k)]; }
  // Takes this frame's press of k: getKeyDown(k) says false for the rest of the frame, so a
  // component that answered the press keeps it from those that update after it.
  static void useKeyDown(Key k) { state().keysDown[static_cast<int>(k)] = false; }

  // ---- for input sources -------------------------------------------------------------
  struct State {
    std::vector<Touch> touches;
    glm::vec2 mouse{0.0f};
    bool mouseDown = false, mouseHeld = false, mouseUp = false;
    bool keysDown[static_cast<int>(Key::Count)] = {};
    bool keysHeld[static_cast<int>(Key::Count)] = {};
  };
  static State& state();
  // Clears the per-frame edges (down/up, key presses, ended touches) before new events.
  static void beginFrame();
  static void reset();
};

}  // namespace engine
