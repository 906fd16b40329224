#pragma once
// The steps of a test that need the browser's event loop to move on (a fetch, a timer): a
// coroutine that hands the page control at each co_await and goes on where it was. The page
// runs it in turns (PageTests); between two turns the browser runs its own work.
//
//   co_await PageTask::sleep(0.1);                                  // seconds of real time
//   const bool done = co_await PageTask::until([&] { return request->done(); }, 5.0);
//
// A body cannot `return`, so GoogleTest's ASSERT_* does not build in it: PAGE_ASSERT_TRUE
// fails the test and ends the body. EXPECT_* and SCOPED_TRACE work as in any test.
//
// Why not ASYNCIFY and emscripten_sleep: Binaryen's ASYNCIFY pass stops at the first wasm
// tail call ("tail calls not yet supported in asyncify"), and the engine's coroutines are
// built with tail calls.

#include <coroutine>
#include <exception>
#include <functional>

class PageTask {
 public:
  struct promise_type {
    PageTask get_return_object() { return PageTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::function<bool()> until;  // the body goes on as soon as this holds...
    double deadline = 0.0;        // ...or at this time (emscripten_get_now), whichever comes first
    bool met = false;             // whether `until` held when it went on
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  // What co_await waits on: true when `until` held, false when the time ran out first.
  struct Wait {
    std::function<bool()> until;
    double seconds = 0.0;
    Handle waiting{};
    bool await_ready() const { return until && until(); }
    void await_suspend(Handle h);
    bool await_resume() const { return !waiting || waiting.promise().met; }
  };
  static Wait sleep(double seconds) { return Wait{nullptr, seconds}; }
  static Wait until(std::function<bool()> predicate, double seconds) { return Wait{std::move(predicate), seconds}; }

  PageTask() = default;
  PageTask(PageTask&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  PageTask& operator=(PageTask&& other) noexcept;
  PageTask(const PageTask&) = delete;
  PageTask& operator=(const PageTask&) = delete;
  // Destroys a body that has not ended: its locals' destructors run.
  ~PageTask();

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // Runs the body's next stretch when its wait is over; true once the body has ended.
  bool turn(double now);
  // What the body threw, if it ended with an exception.
  std::exception_ptr error() const { return handle_ ? handle_.promise().error : nullptr; }

 private:
  explicit PageTask(Handle h) : handle_(h) {}
  Handle handle_;
};

#define PAGE_ASSERT_TRUE(condition)                        \
  if (condition) {                                         \
  } else {                                                 \
    ADD_FAILURE() << "Failed: " #condition " is not true"; \
    co_return;                                             \
  }
