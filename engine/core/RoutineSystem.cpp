#include "engine/core/RoutineSystem.hpp"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {
namespace {

// Frame times are sums of float steps; a wait that is due within this margin is due.
constexpr double dueMargin = 1e-6;

std::string describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

RoutineSystem::RoutineSystem() {
  if (current_) Log::warning("routine", "a second routine system replaces the current one");
  current_ = this;
}

RoutineSystem::~RoutineSystem() {
  stopAll();
  if (current_ == this) current_ = nullptr;
}

bool RoutineSystem::ownerGone(const Entry& e) const {
  if (e.owner.expired()) return true;
  // Alive, so the pointer is valid; a component that is not destroyed still has its object.
  const Component* c = e.ownerKey;
  return c->destroyed() || c->gameObject().destroyQueued() || c->gameObject().destroyed();
}

RoutineId RoutineSystem::start(Component& owner, Routine routine) {
  if (!routine.valid() || routine.done()) return 0;
  Entry e;
  e.owner = owner.weak_from_this();
  e.ownerKey = &owner;
  if (ownerGone(e)) {
    Log::warning("routine", "not started: its component is destroyed");
    return 0;
  }
  e.id = nextId_++;
  e.handle = routine.release();
  const RoutineId id = e.id;
  entries_.push_back(std::move(e));
  ++depth_;
  resume(entries_.size() - 1);
  if (--depth_ == 0 && dirty_) collect();
  return id;
}

bool RoutineSystem::resume(std::size_t index) {
  // `entries_` may grow while the routine runs (it may start others): index, not reference.
  if (entries_[index].ended) return false;
  Routine::Handle top = entries_[index].handle;
  Routine::Handle h = top;
  while (h.promise().child) h = h.promise().child;
  auto& p = h.promise();
  const long frame = Time::frameCount();
  switch (p.wait) {
    case Routine::WaitKind::None: break;
    case Routine::WaitKind::Seconds:
      if (frame <= p.suspendedFrame || Time::time() + dueMargin < p.resumeAt) return true;
      break;
    case Routine::WaitKind::NextFrame:
      if (frame <= p.suspendedFrame) return true;
      break;
    case Routine::WaitKind::Until: {
      if (frame <= p.suspendedFrame) return true;
      bool ready = false;
      try {
        ready = !p.until || p.until();
      } catch (...) {
        Log::error("routine", "a wait condition threw (" + describe(std::current_exception()) + "); the routine ends");
        end(entries_[index]);
        return false;
      }
      if (!ready) return true;
      p.until = nullptr;
      break;
    }
    case Routine::WaitKind::Child: return true;  // cannot happen: the innermost routine awaits no child
  }
  p.wait = Routine::WaitKind::None;
  h.resume();
  Entry& e = entries_[index];
  if (top.done()) {
    if (top.promise().error)
      Log::error("routine", "a routine ended with an exception: " + describe(top.promise().error));
    end(e);
    return false;
  }
  return !e.ended;
}

void RoutineSystem::end(Entry& e) {
  if (e.ended) return;
  e.ended = true;
  dirty_ = true;
  if (depth_ == 0) collect();
}

void RoutineSystem::collect() {
  dirty_ = false;
  // Destroying a frame runs destructors of its locals, which may stop or start routines:
  // take the ended ones out first.
  std::vector<Routine::Handle> dead;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].ended) {
      dead.push_back(entries_[i].handle);
    } else {
      // Never onto itself: a weak_ptr moved onto itself comes out empty, and the routine
      // would read its owner as gone.
      if (kept != i) entries_[kept] = std::move(entries_[i]);
      ++kept;
    }
  }
  entries_.resize(kept);
  ++depth_;
  for (Routine::Handle h : dead) h.destroy();
  --depth_;
  if (dirty_) collect();
}

void RoutineSystem::advance(float /*dt*/) {
  // Waits compare with Time::time(), the game time this frame has already advanced.
  ++depth_;
  const std::size_t n = entries_.size();  // routines started during this pass wait a frame
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].ended) continue;
    if (ownerGone(entries_[i])) {
      end(entries_[i]);
      continue;
    }
    resume(i);
  }
  if (--depth_ == 0 && dirty_) collect();
}

void RoutineSystem::stop(RoutineId id) {
  for (Entry& e : entries_)
    if (e.id == id && !e.ended) end(e);
}

void RoutineSystem::stopAll(const Component& owner) {
  for (Entry& e : entries_)
    if (e.ownerKey == &owner && !e.ended) end(e);
}

void RoutineSystem::stopAll() {
  for (Entry& e : entries_)
    if (!e.ended) end(e);
}

bool RoutineSystem::isRunning(RoutineId id) const {
  for (const Entry& e : entries_)
    if (e.id == id) return !e.ended;
  return false;
}

std::size_t RoutineSystem::count() const {
  std::size_t n = 0;
  for (const Entry& e : entries_) n += e.ended ? 0 : 1;
  return n;
}

// ---- the free functions of Routine.hpp ----------------------------------------------------

RoutineId startRoutine(Component& owner, Routine routine) {
  if (RoutineSystem* s = RoutineSystem::current()) return s->start(owner, std::move(routine));
  Log::error("routine", "not started: the runtime has no RoutineSystem");
  return 0;
}

void stopRoutine(RoutineId id) {
  if (RoutineSystem* s = RoutineSystem::current()) s->stop(id);
}

void stopRoutines(const Component& owner) {
  if (RoutineSystem* s = RoutineSystem::current()) s->stopAll(owner);
}

bool isRoutineRunning(RoutineId id) {
  RoutineSystem* s = RoutineSystem::current();
  return s && s->isRunning(id);
}

}  // namespace engine
