/*
 * Implements the waits of coroutines. Each awaiter records in the routine's promise what it waits
 * for, and a routine that awaits another is linked to it as parent to child. The child starts at
 * once and, when it ends, passes control straight back to its parent.
 */
#include "engine/core/Routine.hpp"

#include <utility>

#include "engine/core/Time.hpp"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (Handle awaiting = h.promise().parent) {
    // Cleared before the parent resumes, so it no longer refers to the finished child or counts as
    // waiting.
    awaiting.promise().child = nullptr;
    awaiting.promise().wait = WaitKind::None;
    return awaiting;
  }
  return std::noop_coroutine();
}

void Routine::WaitSeconds::await_suspend(Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = WaitKind::Seconds;
  p.resumeAt = Time::time() + seconds;
  p.suspendedFrame = Time::frameCount();
}

void Routine::WaitUntil::await_suspend(Handle h) {
  auto& p = h.promise();
  p.wait = WaitKind::Until;
  p.until = std::move(predicate);
  p.suspendedFrame = Time::frameCount();
}

void Routine::NextFrame::await_suspend(Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = WaitKind::NextFrame;
  p.suspendedFrame = Time::frameCount();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    // Emptying the source leaves one owner, so the coroutine is destroyed only once.
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  handle_.promise().parent = parent;
  parent.promise().child = handle_;
  parent.promise().wait = WaitKind::Child;
  return handle_;  // the awaited routine starts now
}

void Routine::await_resume() const {
  // An exception stored by the child surfaces in the parent, at its co_await.
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

Routine::WaitSeconds wait(double seconds) { return {seconds}; }
Routine::WaitUntil waitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }
Routine::NextFrame nextFrame() { return {}; }

}  // namespace engine
