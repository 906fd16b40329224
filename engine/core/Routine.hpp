#pragma once
// Timed routines: C++20 coroutines that wait game time, a condition or a frame.
//
//   Routine RewardPanel::reveal() {
//     co_await wait(1.0);            // seconds of game time (scaled, paused with the game)
//     smoke->setActive(true);
//     co_await waitUntil([this] { return coins->landed(); });
//     co_await nextFrame();
//     co_await countUp();            // another Routine, run to its end inside this one
//   }
//   startRoutine(*this, reveal());
//
// A routine belongs to the component it was started on. It runs at once up to its first
// wait; after that the RoutineSystem resumes it once per frame, after the components'
// update, when its wait is over. It ends when its body returns, when it is stopped, or when
// its component or that component's object is destroyed (destroy() counts from the moment
// it is called): its frame is then destroyed, so nothing after the pending co_await runs and
// the locals' destructors do. Deactivating the object does not stop it; a component whose
// routines must not outlive its enabled state calls stopRoutines(*this) in onDisable.
//
// Write routines as member functions or free functions, not as capturing lambdas: a lambda's
// captures live in the lambda object, which is gone once startRoutine returns.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class Component;

// Identifies a started routine; 0 is "none".
using RoutineId = std::uint64_t;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind : std::uint8_t { None, Seconds, Until, NextFrame, Child };

  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Hands control back to the routine that awaited this one, in the same frame.
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;     // game time, for Seconds
    long suspendedFrame = -1;  // never resumed in the frame it suspended in
    std::function<bool()> until;
    Handle child;   // the routine this one awaits
    Handle parent;  // the routine awaiting this one
    std::exception_ptr error;
  };

  // Awaitables; made by wait(), waitUntil() and nextFrame() below.
  struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h) const noexcept;
    void await_resume() const noexcept {}
  };
  struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Handle h);
    void await_resume() const noexcept {}
  };
  struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h) const noexcept;
    void await_resume() const noexcept {}
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // `co_await other()` inside a routine: starts it at once and continues when it ends; an
  // exception it ends with comes out of the co_await.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const;

  // Gives up ownership of the frame (the RoutineSystem takes it).
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// `co_await wait(seconds)`: resumes at the first frame whose game time is `seconds` past
// the moment of the call (the next frame at the earliest, also for 0 or less).
Routine::WaitSeconds wait(double seconds);
// `co_await waitUntil(predicate)`: goes on at once when it already holds, else checks it once
// per frame from the next frame on.
Routine::WaitUntil waitUntil(std::function<bool()> predicate);
// `co_await nextFrame()`: resumes in the next frame.
Routine::NextFrame nextFrame();

// Starts `routine` on `owner` (runs it up to its first wait now). Returns 0, with a log line,
// when there is no RoutineSystem or the owner is destroyed; the routine then never runs.
RoutineId startRoutine(Component& owner, Routine routine);
// Ends a routine now (its frame is destroyed; from inside itself, when it next suspends).
void stopRoutine(RoutineId id);
// Ends every routine started on `owner`.
void stopRoutines(const Component& owner);
bool isRoutineRunning(RoutineId id);

}  // namespace engine
