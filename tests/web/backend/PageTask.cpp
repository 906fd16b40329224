/*
 * Decides when a suspended body goes on: co_await leaves its predicate and deadline in the
 * promise, and turn() checks them there.
 */
#include "web/backend/PageTask.hpp"

#include <emscripten/emscripten.h>

void PageTask::Wait::await_suspend(Handle h) {
  waiting = h;
  h.promise().until = until;
  h.promise().deadline = emscripten_get_now() + seconds * 1000.0;
}

PageTask& PageTask::operator=(PageTask&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

PageTask::~PageTask() {
  if (handle_) handle_.destroy();
}

bool PageTask::turn(double now) {
  if (done()) return true;
  promise_type& p = handle_.promise();
  const bool met = p.until && p.until();
  // A new body has deadline 0 and no predicate, so its first turn starts it.
  if (met || now >= p.deadline) {
    p.met = met;
    p.until = nullptr;
    handle_.resume();
  }
  return handle_.done();
}
