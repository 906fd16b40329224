#pragma once
// How soon a changed picture must be drawn. The main loop draws a frame only when what it
// would draw differs from the last frame drawn; most changes are drawn at once (at most at the
// display's rate), but a slow animation on a screen that waits for the player (a hint's hand
// gliding, a prompt's gentle pulse) looks the same drawn a few dozen times a second, and a
// software renderer spends a core's worth of time drawing it sixty times.
//
// What moves in a frame says so here: input and ordinary animations ask for the display's
// rate, slow animations for the rate they need. The runtime clears the notes when a frame
// starts and, when the picture changed, draws it now unless every note of the frame was a slow
// one and the last drawn frame is more recent than the fastest of them needs. A change that no
// one noted (a component that sets a label in its update) is drawn at once.

#include <algorithm>

namespace engine {

class DrawPace {
 public:
  // Something moved that is drawn at the display's rate: input, an ordinary animation.
  static void full() { full_ = true; }
  // A slow animation moved: `framesPerSecond` drawn frames a second are enough for it.
  static void slow(float framesPerSecond) { slowest_ = std::max(slowest_, framesPerSecond); }
  // The drawn frames a second this frame's changes need; 0 for as many as the display shows.
  static float wanted() { return full_ ? 0.0f : slowest_; }
  // The runtime's, at the start of every frame.
  static void reset() {
    full_ = false;
    slowest_ = 0.0f;
  }

 private:
  static inline bool full_ = false;
  static inline float slowest_ = 0.0f;
};

}  // namespace engine
