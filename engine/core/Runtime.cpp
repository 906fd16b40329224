/*
 * Sets up the process-wide engine state, drives frames over the systems it owns and tears both
 * down again. step, runFor and run go through frame, which finishes one phase for the systems, in
 * the order they were added, before it starts the next, with the scene manager's phases in
 * between. A quit request only sets a flag that the loops test between frames, so the frame that
 * asked still finishes.
 */
#include "engine/core/Runtime.hpp"

#include <algorithm>
#include <thread>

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

void Runtime::frame(double seconds) {
  auto& scenes = SceneManager::get();
  Time::beginFrame(seconds);
  for (auto& s : systems_) s->beginFrame();
  scenes.startPending();
  scenes.updateComponents();
  const float dt = Time::deltaTime();
  for (auto& s : systems_) s->advance(dt);
  detail::advanceInvokes(dt);
  for (auto& s : systems_) s->render();
  for (auto& s : systems_) s->gui();
  scenes.flushDestroys();
  scenes.applyPendingLoad();
  for (auto& s : systems_) s->endFrame();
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
  auto last = Clock::now();
  long frames = 0;
  while (!quit_ && (options_.maxFrames <= 0 || frames < options_.maxFrames)) {
    if (!options_.headless) {
      if (System* sleeper = asleepSystem()) {
        sleeper->waitWhileAsleep(sleepCheckSeconds);
        // The clock starts again when it wakes: the next frame's step is an ordinary one.
        const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
        // At 60 fps this sets last 16.7 ms back, so the next step is about that long however long
        // the sleep was.
        last = Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        continue;
      }
    }
    const auto frameStart = Clock::now();
    if (options_.headless) {
      frame(options_.fixedStep);
      // While something waits for a real-time answer, game time must not outrun it.
      if (RealTimePacing::active())
        std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(options_.fixedStep)));
    } else {
      const double elapsed = std::chrono::duration<double>(frameStart - last).count();
      // Both values must be positive: with the default fixedStep, a windowed run uses it only when
      // maxFrames sets a limit, and the measured time otherwise.
      frame(options_.fixedStep > 0.0 && options_.maxFrames > 0 ? options_.fixedStep : elapsed);
      // Keep the target frame rate by sleeping, never by spinning.
      const int fps = Time::targetFrameRate();
      if (fps > 0) {
        const auto deadline =
            frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(deadline);
      }
    }
    // Taken from the frame's start, so the next step covers this frame's work and its sleep: 5 ms
    // plus 11.7 ms at 60 fps.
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
