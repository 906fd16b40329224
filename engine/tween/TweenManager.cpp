#include "engine/tween/TweenManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/DrawPace.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
namespace {

// The length of an endless entry: clamping a position to it changes nothing, and no position
// reaches it, so the entry never finishes by itself.
constexpr double infinity = std::numeric_limits<double>::infinity();

// Brings an angle into one turn counted from 0. fmod keeps the sign of its input, hence the
// correction: -390 gives -30, then 330.
float wrapDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0.0) d += 360.0;
  return static_cast<float>(d);
}

template <class F>
void runOnce(F& callback) {
  // Moved out first: the callback may rebuild or kill its own tween.
  if (!callback) return;
  auto local = std::move(callback);
  local();
}

}  // namespace

TweenManager& TweenManager::get() {
  static TweenManager manager;
  return manager;
}

// The length of all repetitions together: 0.5 s with 4 loops is 2 s. A loop count of 0 counts as
// one. An endless entry without duration has length 0 instead of infinity, so it finishes on its
// first frame.
double TweenManager::fullDuration(const TweenEntry& e) {
  if (e.loops < 0) return e.duration > 0.0 ? infinity : 0.0;
  return e.duration * (e.loops > 0 ? e.loops : 1);
}

// ---- pool ---------------------------------------------------------------------------------

std::uint32_t TweenManager::allocate() {
  // Records live in fixed chunks held by pointer, so growing the pool never moves an existing one.
  // References to entries therefore survive a callback that builds new tweens.
  if (free_.empty()) {
    const auto base = static_cast<std::uint32_t>(chunks_.size() * chunkSize);
    chunks_.push_back(std::make_unique<TweenEntry[]>(chunkSize));
    free_.reserve(free_.size() + chunkSize);
    // Pushed from high to low because slots are taken from the back: the lowest index of the new
    // chunk is handed out first.
    for (std::uint32_t i = chunkSize; i-- > 0;) free_.push_back(base + i);
  }
  const std::uint32_t index = free_.back();
  free_.pop_back();
  return index;
}

// Returns a record to the pool together with everything nested in it. The Free test makes a second
// release of the same slot do nothing, so it cannot enter the free list twice.
void TweenManager::release(std::uint32_t index) {
  TweenEntry& e = at(index);
  if (e.state == TweenState::Free) return;
  for (const SequenceItem& item : e.items)
    if (item.child != TweenHandle::noIndex) release(item.child);
  // A fresh record, except that the step list and the text id keep their storage for reuse.
  const std::uint32_t generation = e.generation + 1;
  std::vector<SequenceItem> items = std::move(e.items);
  std::string id = std::move(e.stringId);
  items.clear();
  id.clear();
  e = TweenEntry();
  e.items = std::move(items);
  e.stringId = std::move(id);
  // The new generation makes old handles to this slot fail in `find`. On overflow it skips 0, the
  // generation a default handle carries.
  e.generation = generation == 0 ? 1 : generation;
  free_.push_back(index);
}

// Only the outermost leave collects. A kill inside a callback of `update` thus leaves the records
// in place while the code further up the stack still refers to them.
void TweenManager::leave() {
  if (--depth_ == 0 && dirty_) collect();
}

// Compacts `active_` in place and keeps the order of the roots that stay. It must not run while a
// loop walks the list by index, which is what `depth_` prevents.
void TweenManager::collect() {
  dirty_ = false;
  std::size_t kept = 0;
  for (const std::uint32_t index : active_) {
    TweenEntry& e = at(index);
    if (e.state == TweenState::Killed && e.parent == TweenHandle::noIndex)
      release(index);
    else if (e.parent == TweenHandle::noIndex && e.state != TweenState::Free)
      active_[kept++] = index;
    // Entries moved into a sequence leave the root list; their sequence owns them now.
  }
  active_.resize(kept);
}

// Drops all roots without running onComplete or onKill. When called from a callback, the records
// are only marked here and the outermost `leave` recycles them.
void TweenManager::reset() {
  for (const std::uint32_t index : active_) {
    TweenEntry& e = at(index);
    if (e.parent == TweenHandle::noIndex && e.state != TweenState::Free) e.state = TweenState::Killed;
  }
  dirty_ = true;
  if (depth_ == 0) collect();
  defaultEase_ = Ease::OutQuad;
}

TweenEntry* TweenManager::find(TweenHandle handle) {
  // Also turns away a default handle, whose index is the largest possible value. A killed entry
  // that is not yet collected is still found, so callers check the state as well.
  if (handle.index >= capacity()) return nullptr;
  TweenEntry& e = at(handle.index);
  return e.generation == handle.generation && e.state != TweenState::Free ? &e : nullptr;
}

const TweenEntry* TweenManager::find(TweenHandle handle) const {
  if (handle.index >= capacity()) return nullptr;
  const TweenEntry& e = at(handle.index);
  return e.generation == handle.generation && e.state != TweenState::Free ? &e : nullptr;
}

// Climbs the parent links to the entry that `update` drives. The climb ends because
// `addToSequence` refuses to build a cycle.
const TweenEntry& TweenManager::rootOf(const TweenEntry& entry) const {
  const TweenEntry* e = &entry;
  while (e->parent != TweenHandle::noIndex) e = &at(e->parent);
  return *e;
}

// ---- building -------------------------------------------------------------------------------

TweenHandle TweenManager::createTween(TweenProperty property, const TweenTarget& target, Transform* transform,
                                      float duration) {
  const std::uint32_t index = allocate();
  TweenEntry& e = at(index);
  e.state = TweenState::Waiting;
  e.kind = TweenKind::Tween;
  e.property = property;
  e.target = target;
  e.transform = transform;
  e.ease = defaultEase_;
  // Written as a negated comparison so that NaN is caught along with negative durations.
  if (!(duration >= 0.0f) || !std::isfinite(duration)) {
    Log::warning("tween", "a tween was given the duration " + std::to_string(duration) + "; it plays in no time");
    duration = 0.0f;
  }
  e.duration = duration;
  if (target.expired())
    Log::warning("tween", "a tween was built on a target that is already destroyed; it will not play");
  // Each new tween starts as a root, even one meant for a sequence. `addToSequence` gives it a
  // parent, and the next `collect` takes it off this list.
  active_.push_back(index);
  return {index, e.generation};
}

// A new sequence has duration 0 and grows as steps, callbacks and intervals are added.
TweenHandle TweenManager::createSequence(const TweenTarget& target) {
  const std::uint32_t index = allocate();
  TweenEntry& e = at(index);
  e.state = TweenState::Waiting;
  e.kind = TweenKind::Sequence;
  e.target = target;
  if (target.expired())
    Log::warning("tween", "a sequence was built on a target that is already destroyed; it will not play");
  active_.push_back(index);
  return {index, e.generation};
}

namespace {
void insertSorted(std::vector<SequenceItem>& items, SequenceItem item) {
  // After every step placed at the same time, so that steps at one moment play in the order
  // they were added.
  const auto pos =
      std::upper_bound(items.begin(), items.end(), item.at, [](double t, const SequenceItem& i) { return t < i.at; });
  items.insert(pos, std::move(item));
}
}  // namespace

// Moves a root tween or sequence onto the timeline of another. All refusals come before the first
// change, so after a false return both entries are as they were and the child still plays by
// itself.
bool TweenManager::addToSequence(TweenHandle sequence, TweenHandle child, Placement placement, double at) {
  TweenEntry* s = find(sequence);
  TweenEntry* c = find(child);
  if (!s || s->kind != TweenKind::Sequence || s->state == TweenState::Killed) {
    Log::warning("tween", "cannot add to a sequence that is no longer alive");
    return false;
  }
  // Playback relies on a fixed step list once the sequence has begun: `playSpan` holds references
  // into it while callbacks run.
  if (s->begun) {
    Log::error("tween", "cannot add to a sequence that has already started playing");
    return false;
  }
  if (!c || c->state == TweenState::Killed) {
    Log::warning("tween", "cannot add a tween that is no longer alive to a sequence");
    return false;
  }
  if (c == s) {
    Log::error("tween", "cannot add a sequence to itself");
    return false;
  }
  if (c->parent != TweenHandle::noIndex) {
    Log::error("tween", "cannot add a tween to a sequence: it is already inside one");
    return false;
  }
  if (c->begun) {
    Log::error("tween", "cannot add a tween that has already started playing to a sequence");
    return false;
  }
  // Climbs from the receiving sequence to its root. If A contains B, adding A to B reaches A on
  // the second step and is refused; otherwise the parent links would form a ring and `rootOf`
  // would never return.
  for (const TweenEntry* p = s; p; p = p->parent == TweenHandle::noIndex ? nullptr : &this->at(p->parent)) {
    if (p == c) {
      Log::error("tween", "cannot add a sequence to a sequence inside it");
      return false;
    }
  }
  // The negated test sends NaN to the end of the sequence too.
  if (placement == Placement::Insert && !(at >= 0.0)) {
    Log::warning("tween", "cannot insert into a sequence at " + std::to_string(at) + " s; appending instead");
    placement = Placement::Append;
  }
  // An endless child would make the length of the sequence infinite, and nothing placed after it
  // could ever be reached.
  if (c->loops < 0) {
    Log::warning("tween", "an endless tween inside a sequence plays once");
    c->loops = 1;
  }
  // Append starts at the current end, Join at the place of the previous step. After a 1 s and a 2
  // s step are appended, the duration is 3 and `lastPlacedAt` is 1, so a joined step starts at 1
  // beside the second.
  const double placedAt = placement == Placement::Append ? s->duration
                          : placement == Placement::Join ? s->lastPlacedAt
                                                         : at;
  // Stored without the child's delay, so a later Join lines up with the placement and not with the
  // delayed start.
  s->lastPlacedAt = placedAt;
  // Inside a sequence a delay is just a later place on the timeline.
  const double itemAt = placedAt + c->delay;
  // The delay is now part of `itemAt` and is cleared so that it is held in one place only. With a
  // delay of 0.25, a step placed at 1 sits at 1.25.
  c->delay = 0.0;
  c->parent = sequence.index;
  c->paused = false;
  // A step that ends before the current end leaves the length alone: a joined step ending at 1.75
  // keeps a 3 s sequence at 3 s.
  s->duration = std::max(s->duration, itemAt + fullDuration(*c));
  insertSorted(s->items, SequenceItem{itemAt, child.index, {}});
  // Asks the next `collect` to take the child off the root list. Until then its parent link makes
  // `isLiveRoot` skip it there.
  dirty_ = true;
  return true;
}

bool TweenManager::addCallback(TweenHandle sequence, double at, SmallFunction<void()> callback) {
  TweenEntry* s = find(sequence);
  if (!s || s->kind != TweenKind::Sequence || s->state == TweenState::Killed) {
    Log::warning("tween", "cannot add a callback to a sequence that is no longer alive");
    return false;
  }
  if (s->begun) {
    Log::error("tween", "cannot add a callback to a sequence that has already started playing");
    return false;
  }
  // A negative, infinite or NaN time means the current end of the sequence.
  if (at < 0.0 || !std::isfinite(at)) at = s->duration;
  // A step joined after the callback starts at the same moment as the callback.
  s->lastPlacedAt = at;
  s->duration = std::max(s->duration, at);
  insertSorted(s->items, SequenceItem{at, TweenHandle::noIndex, std::move(callback)});
  return true;
}

bool TweenManager::addInterval(TweenHandle sequence, double seconds) {
  TweenEntry* s = find(sequence);
  if (!s || s->kind != TweenKind::Sequence || s->state == TweenState::Killed) {
    Log::warning("tween", "cannot add an interval to a sequence that is no longer alive");
    return false;
  }
  if (s->begun) {
    Log::error("tween", "cannot add an interval to a sequence that has already started playing");
    return false;
  }
  if (!(seconds >= 0.0) || !std::isfinite(seconds)) {
    Log::warning("tween", "ignored an interval of " + std::to_string(seconds) + " s");
    return false;
  }
  // The gap counts as the last placed step. With a duration of 2, an interval of 0.5 lets a
  // following Join start at 2 and a following Append at 2.5.
  s->lastPlacedAt = s->duration;
  s->duration += seconds;
  return true;
}

// ---- control --------------------------------------------------------------------------------

bool TweenManager::isLiveRoot(const TweenEntry& e) const {
  // The test that control and update loops apply to `active_`, which can still hold killed entries
  // and entries that were moved into a sequence since the last `collect`.
  return e.parent == TweenHandle::noIndex && (e.state == TweenState::Waiting || e.state == TweenState::Playing);
}

void TweenManager::killEntry(TweenEntry& e) {
  // Marked before the callback runs, so an onKill that kills its own tween finds no live root and
  // does nothing.
  e.state = TweenState::Killed;
  dirty_ = true;
  runOnce(e.onKill);
}

// The natural end: onComplete runs before onKill, and both see the entry already marked as killed,
// so killing it from either has no effect.
void TweenManager::finish(TweenEntry& e) {
  e.state = TweenState::Killed;
  dirty_ = true;
  runOnce(e.onComplete);
  runOnce(e.onKill);
}

void TweenManager::kill(TweenHandle handle, bool complete) {
  TweenEntry* e = find(handle);
  if (!e || !isLiveRoot(*e)) {
    if (e && e->parent != TweenHandle::noIndex)
      Log::warning("tween", "a tween inside a sequence is controlled by its sequence; kill the sequence instead");
    return;
  }
  // Keeps the record from being recycled while the callbacks started below are running.
  enter();
  if (!complete) {
    killEntry(*e);
  } else if (e->busy) {
    e->completeRequested = true;  // its own update finishes it once the running callback returns
  } else {
    // Marked busy so that a completing kill from one of its own callbacks only sets
    // `completeRequested` and does not start a second completion inside this one.
    e->busy = true;
    completeRoot(*e);
    e->busy = false;
  }
  leave();
}

// Kills or completes each live root that the predicate accepts and returns how many. A busy one
// counts too, although its completion only happens when its own callback returns. Steps inside a
// sequence are not tested.
template <class Match>
int TweenManager::killMatching(Match match, bool complete) {
  enter();
  int killed = 0;
  // Only what existed before the call: a tween built by a callback below survives it.
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The index is read from `active_` afresh on each pass because a callback may append and
    // reallocate the list. Entries before `n` stay put, since nothing is collected at this depth.
    TweenEntry& e = at(active_[i]);
    if (!isLiveRoot(e) || !match(e)) continue;
    ++killed;
    if (!complete) {
      killEntry(e);
    } else if (e.busy) {
      e.completeRequested = true;
    } else {
      e.busy = true;
      completeRoot(e);
      e.busy = false;
    }
  }
  leave();
  return killed;
}

int TweenManager::killById(int id, bool complete) {
  // A separate flag tells whether an id was set, so 0 is an ordinary id.
  return killMatching([id](const TweenEntry& e) { return e.hasIntId && e.intId == id; }, complete);
}

int TweenManager::killById(std::string_view id, bool complete) {
  // An entry without a text id has an empty one, so an empty argument matches nothing.
  return killMatching([id](const TweenEntry& e) { return !e.stringId.empty() && e.stringId == id; }, complete);
}

int TweenManager::killTarget(const void* target, bool complete) {
  if (!target) return 0;
  return killMatching([target](const TweenEntry& e) { return e.target.matches(target); }, complete);
}

// Counts a root that is still in its delay as playing, but not a paused one.
bool TweenManager::isPlaying(int id) const {
  for (const std::uint32_t index : active_) {
    const TweenEntry& e = at(index);
    if (isLiveRoot(e) && !e.paused && e.hasIntId && e.intId == id) return true;
  }
  return false;
}

bool TweenManager::isPlaying(std::string_view id) const {
  for (const std::uint32_t index : active_) {
    const TweenEntry& e = at(index);
    if (isLiveRoot(e) && !e.paused && !e.stringId.empty() && e.stringId == id) return true;
  }
  return false;
}

bool TweenManager::isTweening(const void* target) const {
  if (!target) return false;
  for (const std::uint32_t index : active_) {
    const TweenEntry& e = at(index);
    if (isLiveRoot(e) && !e.paused && e.target.matches(target)) return true;
  }
  return false;
}

// Counts paused roots too, unlike `isPlaying`. A sequence counts as one, whatever it contains.
std::size_t TweenManager::activeCount() const {
  std::size_t n = 0;
  for (const std::uint32_t index : active_) n += isLiveRoot(at(index)) ? 1 : 0;
  return n;
}

// ---- playback -------------------------------------------------------------------------------

bool TweenManager::targetsAlive(const TweenEntry& e) const {
  // Searches nested sequences as well. One destroyed target anywhere inside makes `update` drop
  // the whole root.
  if (e.target.expired()) return false;
  for (const SequenceItem& item : e.items)
    if (item.child != TweenHandle::noIndex && !targetsAlive(at(item.child))) return false;
  return true;
}

void TweenManager::update(float dt, float unscaledDt) {
  const double step = dt > 0.0f && std::isfinite(dt) ? dt : 0.0;
  const double realStep = unscaledDt > 0.0f && std::isfinite(unscaledDt) ? unscaledDt : 0.0;
  enter();
  // Tweens built by callbacks during this update are past `n` and first move next frame.
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    TweenEntry& e = at(active_[i]);
    if (!isLiveRoot(e) || e.paused) continue;
    if (e.target.expired() || (e.kind == TweenKind::Sequence && !targetsAlive(e))) {
      // The callbacks belong to the destroyed object: none of them runs.
      e.state = TweenState::Killed;
      dirty_ = true;
      continue;
    }
    e.busy = true;
    advanceRoot(e, (e.unscaledTime ? realStep : step) * e.timeScale);
    e.busy = false;
  }
  leave();
}

// Moves one root by a step already scaled by its time scale. The checks after each stage are
// needed because onStart, onStepComplete and onUpdate can each kill the root or ask for its
// completion.
void TweenManager::advanceRoot(TweenEntry& e, double step) {
  if (!e.begun) {
    // With a delay of 0.5 s, 0.48 s elapsed and a step of 0.03 s, the tween begins on this frame
    // and plays the remaining 0.01 s at once.
    e.delayElapsed += step;
    if (e.delayElapsed < e.delay) return;
    // The part of this frame's step beyond the delay already counts as playing time.
    step = e.delayElapsed - e.delay;
    e.state = TweenState::Playing;
    if (!begin(e, e)) return;
  }
  // Set here when onStart asked for completion: go straight to the end without showing an
  // intermediate value.
  if (e.completeRequested) {
    completeRoot(e);
    return;
  }
  const double full = fullDuration(e);
  // Clamped so that the last frame lands exactly on the end value, however long the step was.
  const double target = std::min(e.position + step, full);
  if (!render(e, e, target, true)) return;
  if ((e.hooks & TweenEntry::HookUpdate) && e.onUpdate) {
    e.onUpdate();
    if (e.state == TweenState::Killed) return;
  }
  if (e.completeRequested)
    completeRoot(e);
  else if (target >= full)
    finish(e);
}

// Brings a root to its end at once, from any state before its finish. One still waiting skips the
// rest of its delay but begins first, because the end can only be rendered from captured start
// values.
void TweenManager::completeRoot(TweenEntry& e) {
  if (!e.begun) {
    e.state = TweenState::Playing;
    if (!begin(e, e)) return;
  }
  e.completeRequested = false;
  double end = fullDuration(e);
  if (e.loops < 0) {
    // An endless tween completes at the end of the repetition it is in.
    end = e.duration > 0.0 ? (std::floor(e.position / e.duration) + 1.0) * e.duration : 0.0;
  }
  if (!render(e, e, end, true)) return;
  if ((e.hooks & TweenEntry::HookUpdate) && e.onUpdate) {
    e.onUpdate();
    if (e.state == TweenState::Killed) return;
  }
  finish(e);
}

// Captures before onStart, so a callback that moves the target does not shift the start value. For
// a nested step, the result tells whether the root is still alive, not the step.
bool TweenManager::begin(TweenEntry& root, TweenEntry& e) {
  e.begun = true;
  if (e.kind == TweenKind::Tween) capture(e);
  runOnce(e.onStart);
  return root.state != TweenState::Killed;
}

void TweenManager::capture(TweenEntry& e) {
  if (e.target.expired()) return;
  // On a later repetition of an incremental sequence a step starts from wherever the value
  // is now and keeps the change it had, so the whole timeline continues from its last end.
  const bool again = e.keepChange;
  Transform* t = e.transform;
  switch (e.property) {
    case TweenProperty::None: return;
    case TweenProperty::Custom:
      // A start value that was given is never overwritten by the getter; it only moves on when an
      // incremental sequence repeats.
      if (!e.fixedStart && e.getter)
        e.getter(e.start);
      else if (again)
        e.start = e.lastValue;  // a value tween goes on from its own last value
      break;
    case TweenProperty::LocalPosition: e.start = glm::vec4(t->localPosition(), 0.0f); break;
    // The single-axis properties keep their value in the x component whatever the axis, and
    // `apply` reads it from there.
    case TweenProperty::LocalPositionX: e.start.x = t->localPosition().x; break;
    case TweenProperty::LocalPositionY: e.start.x = t->localPosition().y; break;
    case TweenProperty::LocalPositionZ: e.start.x = t->localPosition().z; break;
    case TweenProperty::LocalScale: e.start = glm::vec4(t->localScale(), 0.0f); break;
    case TweenProperty::LocalScaleX: e.start.x = t->localScale().x; break;
    case TweenProperty::LocalScaleY: e.start.x = t->localScale().y; break;
    case TweenProperty::LocalScaleZ: e.start.x = t->localScale().z; break;
    case TweenProperty::LocalRotationTo: {
      e.startRotation = t->localRotation();
      if (again) {
        // Repeats the stored turn from the current rotation: after a turn from 0 to 90 degrees,
        // the next pass runs from 90 to 180.
        e.endRotation = glm::angleAxis(e.turnAngle, e.turnAxis) * e.startRotation;
        return;
      }
      // Pick the end's sign that makes the turn the short one, so incremental loops repeat it.
      if (glm::dot(e.startRotation, e.endRotation) < 0.0f) e.endRotation = -e.endRotation;
      // The turn that, applied in front of the start, gives the end. `apply` and the repeat case
      // above multiply in the same order.
      const glm::quat turn = e.endRotation * glm::inverse(e.startRotation);
      e.turnAngle = glm::angle(turn);
      // A turn of almost zero has no usable axis, so a fixed one stands in for it.
      e.turnAxis = e.turnAngle > 1e-6f ? glm::axis(turn) : glm::vec3(0.0f, 1.0f, 0.0f);
      return;
    }
    case TweenProperty::LocalRotationBy:
      // Euler angles, so that a turn by (0, -390, 0) goes past the full turn and lands 30
      // degrees further on, added about the parent's y axis onto whatever tilt is there.
      e.start = glm::vec4(quatToEuler(t->localRotation()), 0.0f);
      e.change = e.endValue;
      return;
  }
  // The change of the first pass is kept: a step from 2 to 5 has a change of 3, and started again
  // at 5 it ends at 8.
  if (again) return;
  const glm::vec4 end = e.relative ? e.start + e.endValue : e.endValue;
  e.change = end - e.start;
}

void TweenManager::apply(TweenEntry& e, float eased, double increments) {
  if (e.target.expired()) return;
  if (e.property != TweenProperty::None) {
    if (e.drawRate > 0.0f)
      DrawPace::slow(e.drawRate);
    else
      DrawPace::full();
  }
  const float k = static_cast<float>(increments) + eased;
  Transform* t = e.transform;
  switch (e.property) {
    case TweenProperty::None: return;
    case TweenProperty::Custom:
      e.lastValue = e.start + e.change * k;
      if (e.setter) e.setter(e.lastValue);
      return;
    case TweenProperty::LocalPosition: t->setLocalPosition(glm::vec3(e.start + e.change * k)); return;
    case TweenProperty::LocalPositionX:
    case TweenProperty::LocalPositionY:
    case TweenProperty::LocalPositionZ: {
      glm::vec3 p = t->localPosition();
      p[static_cast<int>(e.property) - static_cast<int>(TweenProperty::LocalPositionX)] = e.start.x + e.change.x * k;
      t->setLocalPosition(p);
      return;
    }
    case TweenProperty::LocalScale: t->setLocalScale(glm::vec3(e.start + e.change * k)); return;
    case TweenProperty::LocalScaleX:
    case TweenProperty::LocalScaleY:
    case TweenProperty::LocalScaleZ: {
      glm::vec3 s = t->localScale();
      s[static_cast<int>(e.property) - static_cast<int>(TweenProperty::LocalScaleX)] = e.start.x + e.change.x * k;
      t->setLocalScale(s);
      return;
    }
    case TweenProperty::LocalRotationTo: {
      glm::quat q = glm::slerp(e.startRotation, e.endRotation, eased);
      if (increments != 0.0) q = glm::angleAxis(static_cast<float>(e.turnAngle * increments), e.turnAxis) * q;
      t->setLocalRotation(q);
      return;
    }
    case TweenProperty::LocalRotationBy: {
      // In double and wrapped, so that an endless spin keeps its precision after hours.
      const double f = increments + static_cast<double>(eased);
      const glm::vec3 euler(wrapDegrees(e.start.x + e.change.x * f), wrapDegrees(e.start.y + e.change.y * f),
                            wrapDegrees(e.start.z + e.change.z * f));
      t->setLocalRotation(eulerToQuat(euler));
      return;
    }
  }
}

// Sets an entry to an absolute position on its own timeline, forwards or backwards. With `fire`
// false the values are applied but the step callbacks stay silent.
bool TweenManager::render(TweenEntry& root, TweenEntry& e, double position, bool fire) {
  return e.kind == TweenKind::Tween ? renderTween(root, e, position, fire) : renderSequence(root, e, position, fire);
}

// Works out repetition and local time directly from the position, so a jump over many repetitions
// costs one write to the target.
bool TweenManager::renderTween(TweenEntry& root, TweenEntry& e, double position, bool fire) {
  const double d = e.duration;
  int loop = 0;
  double local = 0.0;
  int completed = 0;
  // Without duration the tween goes straight to the end of its last repetition. For a yoyo with
  // two loops that one runs backwards, so the value ends at the start.
  if (d <= 0.0) {
    loop = e.loops > 0 ? e.loops - 1 : 0;
    local = d;
    completed = e.loops > 0 ? e.loops : 1;
  } else if (e.loops == 1) {
    // Most tweens play once: no repetition arithmetic.
    local = std::min(position, d);
    completed = position >= d ? 1 : 0;
  } else {
    const double whole = std::floor(position / d);
    // Limited before the cast because an endless tween's count could outgrow an int, and that
    // conversion is undefined.
    loop = static_cast<int>(std::min(whole, static_cast<double>(std::numeric_limits<int>::max() - 1)));
    local = position - whole * d;
    completed = loop;
    // With a duration of 2 and 3 loops, position 5 is repetition 2 at 1 s. Position 6 would be the
    // start of a fourth, so it is turned back into the end of the third.
    if (e.loops > 0 && loop >= e.loops) {
      loop = e.loops - 1;
      local = d;
      completed = e.loops;
    }
  }
  const bool backwards = e.loopType == LoopType::Yoyo && loop % 2 == 1;
  // Time is mirrored before easing, so the way back retraces the same curve: at 0.5 s into a
  // backward repetition of 2 s, the curve is read at 1.5 s.
  const double t = backwards ? d - local : local;
  const float eased = d <= 0.0
                          ? (backwards ? 0.0f : 1.0f)
                          : evaluateEase(e.ease, static_cast<float>(t), static_cast<float>(d), e.amplitude, e.period);
  apply(e, eased, e.loopType == LoopType::Incremental ? loop : 0);
  e.position = position;
  e.rendered = true;

  // One long frame can complete several repetitions, and onStepComplete runs for each. Played
  // backwards the difference is negative: the count goes down and nothing is called.
  const int newlyCompleted = completed - e.loopsDone;
  e.loopsDone = completed;
  if (fire && (e.hooks & TweenEntry::HookStepComplete) && e.onStepComplete) {
    for (int i = 0; i < newlyCompleted; ++i) {
      e.onStepComplete();
      if (root.state == TweenState::Killed) return false;
    }
  }
  return root.state != TweenState::Killed;
}

bool TweenManager::renderSequence(TweenEntry& root, TweenEntry& s, double position, bool fire) {
  const double d = s.duration;
  if (d <= 0.0) {
    // Everything in it happens at once, and only once.
    if (!s.rendered) {
      // Set before playing. Only `rewind` or `refresh` clears it, which lets the contents play
      // again in a repetition of a surrounding sequence.
      s.rendered = true;
      if (!playSpan(root, s, -1.0, 0.0, fire)) return false;
      s.playhead = 0.0;
    }
    s.position = position;
    return true;
  }
  for (;;) {
    const int loop = s.seqLoop;
    const double loopStart = loop * d;
    const bool last = s.loops > 0 && loop >= s.loops - 1;
    // Exactly on the boundary the next repetition already starts. The last one has no next and is
    // clamped to its end further down.
    if (!last && position >= loopStart + d) {
      // Play the rest of this repetition, then start the next.
      if (!spanTo(root, s, loop, d, fire)) return false;
      s.seqLoop = loop + 1;
      ++s.loopsDone;
      if (fire && (s.hooks & TweenEntry::HookStepComplete) && s.onStepComplete) {
        s.onStepComplete();
        if (root.state == TweenState::Killed) return false;
      }
      // A yoyo sequence needs no reset: its playhead is at the end the next repetition starts
      // from.
      if (s.loopType != LoopType::Yoyo) {
        startRepetition(s);
        s.playhead = -1.0;  // the callbacks at 0 play again
      }
      continue;
    }
    if (loop > 0 && position < loopStart) {
      // Played backwards past the start of a repetition (by a yoyo sequence around this one).
      if (!spanTo(root, s, loop, 0.0, fire)) return false;
      s.seqLoop = loop - 1;
      --s.loopsDone;
      if (s.loopType != LoopType::Yoyo) {
        // The previous repetition ended with every step at its end: go there quietly.
        if (!playSpan(root, s, -1.0, d, false)) return false;
        s.playhead = d;
      }
      continue;
    }
    break;
  }
  const double local = std::clamp(position - s.seqLoop * d, 0.0, d);
  if (!spanTo(root, s, s.seqLoop, local, fire)) return false;
  s.position = position;
  s.rendered = true;
  // The loop above counts a repetition when it moves on to the next, which never happens for the
  // last. The comparison keeps it from being counted again when rendered at its end once more.
  if (s.loops > 0 && local >= d && s.loopsDone < s.loops) {
    // The last repetition ends here; it counts like the others.
    s.loopsDone = s.loops;
    if (fire && (s.hooks & TweenEntry::HookStepComplete) && s.onStepComplete) {
      s.onStepComplete();
      if (root.state == TweenState::Killed) return false;
    }
  }
  return true;
}

void TweenManager::startRepetition(TweenEntry& s) {
  // If one step moves x from 0 to 5 and a later one from 5 to 8, rewinding in reverse writes 5 and
  // then 0, which leaves x where the sequence began.
  for (std::size_t i = s.items.size(); i-- > 0;) {
    const SequenceItem& item = s.items[i];
    if (item.child == TweenHandle::noIndex) continue;
    TweenEntry& c = at(item.child);
    if (!c.begun) continue;
    if (s.loopType == LoopType::Incremental)
      refresh(c);
    else
      rewind(c);  // latest step first, so that the earliest step's start values win
  }
}

// Turns time within a repetition into a playhead and plays from the old playhead to it. In a
// backward repetition of 3 s, local time 1 is playhead 2, so growing time moves the playhead down.
bool TweenManager::spanTo(TweenEntry& root, TweenEntry& s, int loop, double local, bool fire) {
  const bool backwards = s.loopType == LoopType::Yoyo && loop % 2 == 1;
  const double playhead = backwards ? s.duration - local : local;
  const double from = s.playhead;
  s.playhead = playhead;
  return playSpan(root, s, from, playhead, fire);
}

bool TweenManager::playSpan(TweenEntry& root, TweenEntry& s, double from, double to, bool fire) {
  // The item list never changes once the sequence has begun (adding is refused), and
  // records are only recycled after the update, so these references stay valid through
  // every callback.
  const std::size_t count = s.items.size();
  if (to >= from) {
    for (std::size_t i = 0; i < count; ++i) {
      SequenceItem& item = s.items[i];
      // The steps are sorted by time, so none after this one has been reached either.
      if (item.at > to) break;
      if (item.child == TweenHandle::noIndex) {
        // The span excludes its start and includes its end, so a callback on a frame boundary runs
        // once. A playhead of -1 lets callbacks at 0 run.
        if (fire && from < item.at && item.callback) {
          item.callback();
          if (root.state == TweenState::Killed) return false;
        }
        continue;
      }
      TweenEntry& c = at(item.child);
      const double full = fullDuration(c);
      const double position = std::min(to - item.at, full);
      // A step begins only when the playhead reaches it, so its start value is what the earlier
      // steps have left on the target.
      if (!c.begun && !begin(root, c)) return false;
      // Finished steps are visited again on later frames, but their clamped position no longer
      // changes, so they do not overwrite steps that follow. The first render is forced because
      // position 0 equals the initial value.
      if (!c.rendered || position != c.position) {
        if (!render(root, c, position, fire)) return false;
      }
      // Limits onComplete to once per pass. The callback is called in place and kept, since a
      // later repetition may need it again.
      if (position >= full && !c.doneInParent) {
        c.doneInParent = true;
        if (fire && c.onComplete) {
          c.onComplete();
          if (root.state == TweenState::Killed) return false;
        }
      }
    }
  } else {
    // Backwards in reverse order, so that where steps share a target, the earliest one writes last
    // and its value stands.
    for (std::size_t i = count; i-- > 0;) {
      SequenceItem& item = s.items[i];
      if (item.child == TweenHandle::noIndex) {
        // Here the arrival point is included and the departure point is not: a callback at 2 that
        // ran on reaching 2 does not run again when a yoyo turns there.
        if (fire && to <= item.at && item.at < from && item.callback) {
          item.callback();
          if (root.state == TweenState::Killed) return false;
        }
        continue;
      }
      TweenEntry& c = at(item.child);
      if (!c.begun) continue;
      const double full = fullDuration(c);
      // Steps that lie wholly after the playhead are clamped to 0, which puts their start value
      // back.
      const double position = std::clamp(to - item.at, 0.0, full);
      if (position != c.position) {
        if (!render(root, c, position, fire)) return false;
      }
      // Lets onComplete run again if the step is later played forwards to its end.
      if (position < full) c.doneInParent = false;
    }
  }
  return root.state != TweenState::Killed;
}

// Puts a begun step back to its start value and resets its progress without any callback. `begun`
// stays set, so the next pass reuses the captured start and repeats the same movement.
void TweenManager::rewind(TweenEntry& e) {
  e.doneInParent = false;
  e.loopsDone = 0;
  e.rendered = false;  // the next pass applies it again, even at the same position
  e.position = 0.0;
  if (e.kind == TweenKind::Tween) {
    apply(e, 0.0f, 0.0);
    return;
  }
  for (std::size_t i = e.items.size(); i-- > 0;) {
    const SequenceItem& item = e.items[i];
    if (item.child != TweenHandle::noIndex && at(item.child).begun) rewind(at(item.child));
  }
  e.seqLoop = 0;
  e.playhead = -1.0;
}

// Prepares a step to continue from where it ended and leaves the target untouched. Clearing
// `begun` makes `playSpan` capture a new start, and `keepChange` preserves the old change: a move
// from 0 to 5 next runs from 5 to 10.
void TweenManager::refresh(TweenEntry& e) {
  e.begun = false;
  e.keepChange = true;
  e.doneInParent = false;
  e.loopsDone = 0;
  e.rendered = false;
  e.position = 0.0;
  for (const SequenceItem& item : e.items)
    if (item.child != TweenHandle::noIndex) refresh(at(item.child));
  e.seqLoop = 0;
  e.playhead = -1.0;
}

}  // namespace engine
