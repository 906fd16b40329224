#pragma once
// The frame loop. One Runtime exists at a time (the game, or one per test); it owns the
// systems (input, tweens, routines, rendering, UI, audio) and runs a frame in this order:
//
//   read input -> start pending components -> update components -> advance tweens, routines
//   and delayed invocations -> immediate GUI pass -> prepare the picture -> draw 3D and UI
//   -> deferred destroys -> pending scene load -> present (and keep the target frame rate)
//
// The main loop in a window draws a frame only when its picture differs from the last one
// drawn (each system that draws prepares its part on the CPU and compares); every other step
// runs in every frame, so components, tweens, routines and timers keep real time whether or
// not anything is drawn. While nothing changes the loop waits for input until the next frame
// is due, and draws nothing. How soon a change is drawn is DrawPace's: at once, at most at the
// display's rate, or at the few frames a second a slow animation needs.
//
// Creating a Runtime resets the process-wide engine state (objects, time, screen, and the state
// of the modules above core that handed in a reset hook, such as input), so a test starts
// clean; destroying it destroys every object.
//
// core knows nothing of the modules above it: the composition root (engine/app) adds their
// systems and registers their component types.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A back end or service that takes part in the frame. Every hook is optional.
class System {
 public:
  virtual ~System() = default;
  virtual const char* name() const = 0;
  // Start of the frame: read events into Input, Screen.
  virtual void beginFrame() {}
  // After the components' update, with the frame's game-time step.
  virtual void advance(float /*dt*/) {}
  // The immediate-mode GUI pass (layout and repaint events), every frame.
  virtual void gui() {}
  // Gets the system's part of the picture ready on the CPU (nothing is drawn yet) and says
  // whether it differs from what the system drew last (or must be drawn for another reason).
  virtual bool prepare() { return false; }
  // Draws the prepared part of the picture: in the frames that are drawn.
  virtual void render() {}
  // After destroys and scene loads, in the frames that are drawn: present the frame.
  virtual void endFrame() {}
  // Waits at most `seconds` for input, leaving it for the next beginFrame, and comes back as
  // soon as some arrives: how the main loop waits between frames while nothing is drawn.
  // True when it waited (the window); false, at once, for every other system.
  virtual bool waitForInput(double /*seconds*/) { return false; }
  // The rate of the display the system draws on, in frames a second; 0 when it does not know.
  virtual int displayRefreshRate() const { return 0; }
  // Called when the Runtime is about to destroy every object.
  virtual void shutdown() {}
  // Nothing the frame draws can be seen now (a window that is hidden or minimised): the main
  // loop then runs no frames and calls waitWhileAsleep instead, until no system sleeps.
  virtual bool asleep() const { return false; }
  // Waits at most `seconds` for something that may wake it (the platform's events).
  virtual void waitWhileAsleep(double /*seconds*/) {}
};

struct RuntimeOptions {
  bool headless = true;
  // Fixed step used when headless (or when > 0 in a window, for reproducible captures).
  double fixedStep = 1.0 / 60.0;
  // Stop after this many frames (0: run until quit).
  long maxFrames = 0;
  // Layout tools run the editing helpers' updates; play never does.
  bool editMode = false;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* current() { return current_; }
  static bool isEditMode() { return current_ && current_->options_.editMode; }

  const RuntimeOptions& options() const { return options_; }
  void setMaxFrames(long frames) { options_.maxFrames = frames; }

  template <class T>
  T* addSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
  }
  template <class T>
  T* system() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  enum class Drawing {
    Always,       // every frame is drawn (tests, tools, benchmarks, a run of --frames)
    WhenChanged,  // only a frame whose picture changed, paced by DrawPace
  };
  // Runs one frame with a raw time step in seconds (capped by Time after a stall); returns
  // whether it was drawn.
  bool frame(double seconds, Drawing drawing = Drawing::Always);
  // Runs frames `n` times with the fixed step.
  void step(int n = 1);
  // Advances frames with the fixed step until `seconds` of game time have passed.
  void runFor(double seconds);
  // The main loop: runs until quit is requested or maxFrames is reached; returns the exit code.
  // Headless it steps as fast as it can, except that each frame takes at least its fixed
  // step of real time while a RealTimePacing hold is alive.
  // While a system is asleep it runs no frames (they do not count towards maxFrames) and
  // waits; the first frame after it wakes takes an ordinary step, so game time does not jump
  // over the time spent asleep.
  int run();
  // How long the main loop waits at most before asking a sleeping system again.
  static constexpr double sleepCheckSeconds = 0.25;
  // Frames drawn since the runtime was made (a frame that was not drawn ran all the same).
  long framesDrawn() const { return framesDrawn_; }
  // The frames a second the main loop runs at in a window: the target frame rate, never above
  // the display's.
  int frameRate() const;

  // A module above core whose process-wide state must start fresh with every runtime hands its
  // reset here (once; a second hand-over of the same function is ignored). Hooks run in the
  // order they were added, when a runtime is created.
  static void addResetHook(void (*reset)());

  void requestQuit(int exitCode = 0);
  bool quitRequested() const { return quit_; }
  int exitCode() const { return exitCode_; }

 private:
  void advanceInvokes(float dt);
  System* asleepSystem() const;

  static inline Runtime* current_ = nullptr;
  RuntimeOptions options_;
  std::vector<std::unique_ptr<System>> systems_;
  bool quit_ = false;
  int exitCode_ = 0;
  long framesDrawn_ = 0;
  double lastDrawnAt_ = -1.0;  // Time::realtimeSinceStartup of the last frame drawn
};

}  // namespace engine
