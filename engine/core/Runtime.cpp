#include "engine/core/Runtime.hpp"

#include <algorithm>
#include <thread>

#include "engine/core/DrawPace.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RealTimePacing.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {
// Built on first use, so a hook can be added during static initialisation whatever order the
// source files are initialised in.
std::vector<void (*)()>& resetHooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}
}  // namespace

void Runtime::addResetHook(void (*reset)()) {
  auto& hooks = resetHooks();
  if (std::find(hooks.begin(), hooks.end(), reset) == hooks.end()) hooks.push_back(reset);
}

Runtime::Runtime(RuntimeOptions options) : options_(options) {
  if (current_) Log::warning("runtime", "a second runtime replaces the current one");
  current_ = this;
  SceneManager::get().reset();
  Time::reset();
  Screen::reset();
  for (auto* reset : resetHooks()) reset();
  detail::resetInvokes();
}

Runtime::~Runtime() {
  for (auto& s : systems_) s->shutdown();
  // The objects go while the systems still exist, so their onDisable and onDestroy can still find
  // a system.
  SceneManager::get().reset();
  detail::resetInvokes();
  // Systems go in reverse order: the window (added first) outlives the renderers.
  while (!systems_.empty()) systems_.pop_back();
  if (current_ == this) current_ = nullptr;
}

bool Runtime::frame(double seconds, Drawing drawing) {
  auto& scenes = SceneManager::get();
  DrawPace::reset();
  Time::beginFrame(seconds);
  for (auto& s : systems_) s->beginFrame();
  scenes.startPending();
  scenes.updateComponents();
  const float dt = Time::deltaTime();
  for (auto& s : systems_) s->advance(dt);
  detail::advanceInvokes(dt);
  for (auto& s : systems_) s->gui();
  bool changed = false;
  for (auto& s : systems_) changed = s->prepare() || changed;
  bool draw = drawing == Drawing::Always || changed;
  if (draw && drawing == Drawing::WhenChanged && lastDrawnAt_ >= 0.0) {
    // Only slow animations moved: drawn once their rate's interval is over (less half a
    // frame, so that a rate that divides the frame rate keeps its beat).
    const float wanted = DrawPace::wanted();
    if (wanted > 0.0f)
      draw = Time::realtimeSinceStartup() - lastDrawnAt_ >= 1.0 / wanted - 0.5 / std::max(frameRate(), 1);
  }
  if (draw) {
    for (auto& s : systems_) s->render();
    ++framesDrawn_;
    lastDrawnAt_ = Time::realtimeSinceStartup();
  }
  scenes.flushDestroys();
  scenes.applyPendingLoad();
  if (draw)
    for (auto& s : systems_) s->endFrame();
  return draw;
}

int Runtime::frameRate() const {
  int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
  for (const auto& s : systems_)
    if (const int display = s->displayRefreshRate(); display > 0) fps = std::min(fps, display);
  return fps;
}

void Runtime::step(int n) {
  for (int i = 0; i < n && !quit_; ++i) frame(options_.fixedStep);
}

void Runtime::runFor(double seconds) {
  // A total that ends less than 1e-9 short of the target counts as reached, so rounding that small
  // does not cost an extra frame.
  const double end = Time::time() + seconds - 1e-9;
  while (Time::time() < end && !quit_) frame(options_.fixedStep);
}

int Runtime::run() {
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
  };
  auto last = Clock::now();
  long frames = 0;
  while (!quit_ && (options_.maxFrames <= 0 || frames < options_.maxFrames)) {
    if (!options_.headless) {
      if (System* sleeper = asleepSystem()) {
        sleeper->waitWhileAsleep(sleepCheckSeconds);
        // The clock starts again when it wakes: the next frame's step is an ordinary one.
        last = Clock::now() - seconds(1.0 / frameRate());
        continue;
      }
    }
    const auto frameStart = Clock::now();
    if (options_.headless) {
      frame(options_.fixedStep);
      // While something waits for a real-time answer, game time must not outrun it.
      if (RealTimePacing::active()) std::this_thread::sleep_until(frameStart + seconds(options_.fixedStep));
    } else {
      const double elapsed = std::chrono::duration<double>(frameStart - last).count();
      // A run of a set number of frames (a capture) draws each of them.
      const bool counted = options_.fixedStep > 0.0 && options_.maxFrames > 0;
      const bool drawn =
          frame(counted ? options_.fixedStep : elapsed, counted ? Drawing::Always : Drawing::WhenChanged);
      // Keep the frame rate by sleeping, never by spinning; a frame that drew nothing waits for
      // input instead, so that a press starts the next frame at once.
      const int fps = Time::targetFrameRate() > 0 ? frameRate() : 0;
      if (fps > 0) {
        const auto deadline = frameStart + seconds(1.0 / fps);
        bool waited = false;
        if (!drawn) {
          for (const auto& s : systems_) {
            const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
            if (left > 0.0 && s->waitForInput(left)) {
              waited = true;
              break;
            }
          }
        }
        // Input cuts the wait short, but frames still start at most two a frame interval: a
        // mouse moving over a still picture must not run them at its own rate.
        std::this_thread::sleep_until(waited ? frameStart + seconds(0.5 / fps) : deadline);
      }
    }
    last = frameStart;
    ++frames;
  }
  return exitCode_;
}

System* Runtime::asleepSystem() const {
  for (const auto& s : systems_)
    if (s->asleep()) return s.get();
  return nullptr;
}

void Runtime::requestQuit(int exitCode) {
  quit_ = true;
  exitCode_ = exitCode;
}

}  // namespace engine
