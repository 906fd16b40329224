#pragma once
// What Tween and Sequence handles have in common: identifiers, target, delay, loops, time
// scale, callbacks and control. A handle is a small value; once its tween has completed or
// been killed every call on it does nothing and the queries read as "not playing".
//
// Options that shape the timeline (delay, loops) must be set before the tween starts and
// before it is added to a sequence; a tween inside a sequence follows its sequence's clock,
// so its own time scale and pausing do not apply.

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/tween/LoopType.hpp"
#include "engine/tween/TweenEntry.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/TweenTarget.hpp"

namespace engine {

template <class Self>
class TweenBase {
 public:
  TweenHandle handle() const { return handle_; }

  // Not yet completed or killed.
  bool isActive() const {
    const TweenEntry* e = entry();
    return e && root(*e).state != TweenState::Killed;
  }
  // Active and not paused (a tween waiting for its first update or its delay counts).
  bool isPlaying() const {
    const TweenEntry* e = entry();
    return e && root(*e).state != TweenState::Killed && !root(*e).paused;
  }

  Self& setId(int id) {
    if (TweenEntry* e = entry()) {
      e->intId = id;
      e->hasIntId = true;
    }
    return self();
  }
  Self& setId(std::string_view id) {
    if (TweenEntry* e = entry()) e->stringId.assign(id);
    return self();
  }
  // The integer id, or `fallback` when none was set.
  int id(int fallback = 0) const {
    const TweenEntry* e = entry();
    return e && e->hasIntId ? e->intId : fallback;
  }
  // The text id, or "" when none was set or the tween is gone.
  const std::string& stringId() const {
    static const std::string none;
    const TweenEntry* e = entry();
    return e ? e->stringId : none;
  }

  // Binds the tween to an object or component: it dies with it and killTarget finds it.
  Self& setTarget(const TweenTarget& target) {
    if (TweenEntry* e = entry()) e->target = target;
    return self();
  }

  Self& setDelay(float seconds) {
    if (TweenEntry* e = shapeable("setDelay")) {
      if (seconds >= 0.0f)
        e->delay = seconds;
      else
        Log::warning("tween", "ignored a negative delay of " + std::to_string(seconds) + " s");
    }
    return self();
  }

  // Plays `loops` times (-1: endlessly; 0 counts as 1).
  Self& setLoops(int loops, LoopType type = LoopType::Restart) {
    if (TweenEntry* e = shapeable("setLoops")) {
      e->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
      e->loopType = type;
    }
    return self();
  }

  // A slow animation on a screen that waits for the player (a hint, a prompt's pulse) needs
  // only this many drawn frames a second, not the display's rate (see DrawPace); 0 (the
  // default) draws every change at once.
  Self& setDrawRate(float framesPerSecond) {
    if (TweenEntry* e = entry()) e->drawRate = framesPerSecond > 0.0f ? framesPerSecond : 0.0f;
    return self();
  }

  // Playback speed, 1 = normal; may change while playing.
  Self& setTimeScale(float scale) {
    if (TweenEntry* e = entry()) {
      if (e->parent != TweenHandle::noIndex)
        Log::warning("tween", "the time scale of a tween inside a sequence is its sequence's");
      else if (scale >= 0.0f)
        e->timeScale = scale;
      else
        Log::warning("tween", "ignored a negative time scale " + std::to_string(scale));
    }
    return self();
  }
  float timeScale() const {
    const TweenEntry* e = entry();
    return e ? e->timeScale : 1.0f;
  }

  // Plays on real time rather than game time, so that it runs on while the game is paused
  // (Time's time scale 0): a pause screen's own entrance.
  Self& setUnscaledTime(bool unscaled = true) {
    if (TweenEntry* e = entry()) {
      if (e->parent != TweenHandle::noIndex)
        Log::warning("tween", "a tween inside a sequence plays on its sequence's time");
      else
        e->unscaledTime = unscaled;
    }
    return self();
  }

  // Seconds of one repetition, or of all of them (infinite when endless).
  double duration(bool includeLoops = true) const {
    const TweenEntry* e = entry();
    if (!e) return 0.0;
    return includeLoops ? TweenManager::fullDuration(*e) : e->duration;
  }
  // Seconds played so far, after the delay, over all repetitions.
  double elapsed() const {
    const TweenEntry* e = entry();
    return e ? e->position : 0.0;
  }

  // Callbacks. onStart runs once, when the start values are read; onUpdate after every
  // advance; onStepComplete at the end of every repetition; onComplete when it reaches its
  // end (also when completed by a kill); onKill whenever it stops for good, except when its
  // target was destroyed (its callbacks belong to that target). Inside a sequence a tween's
  // onStart, onStepComplete and onComplete run as the sequence plays it (onComplete on every
  // pass of a looping sequence); onUpdate and onKill belong to the sequence itself.
  template <class F>
  Self& onStart(F&& f) {
    if (TweenEntry* e = entry()) e->onStart = std::forward<F>(f);
    return self();
  }
  template <class F>
  Self& onUpdate(F&& f) {
    if (TweenEntry* e = entry()) {
      e->onUpdate = std::forward<F>(f);
      e->hooks = static_cast<std::uint8_t>(e->onUpdate ? e->hooks | TweenEntry::HookUpdate
                                                       : e->hooks & ~TweenEntry::HookUpdate);
    }
    return self();
  }
  template <class F>
  Self& onStepComplete(F&& f) {
    if (TweenEntry* e = entry()) {
      e->onStepComplete = std::forward<F>(f);
      e->hooks = static_cast<std::uint8_t>(e->onStepComplete ? e->hooks | TweenEntry::HookStepComplete
                                                             : e->hooks & ~TweenEntry::HookStepComplete);
    }
    return self();
  }
  template <class F>
  Self& onComplete(F&& f) {
    if (TweenEntry* e = entry()) e->onComplete = std::forward<F>(f);
    return self();
  }
  template <class F>
  Self& onKill(F&& f) {
    if (TweenEntry* e = entry()) e->onKill = std::forward<F>(f);
    return self();
  }

  // Stops it. With `complete`, first puts it at its end: its target takes the end values and
  // the callbacks it has not reached yet run, in order.
  void kill(bool complete = false) { TweenManager::get().kill(handle_, complete); }
  void complete() { kill(true); }

  void pause() {
    if (TweenEntry* e = rootEntry()) e->paused = true;
  }
  void play() {
    if (TweenEntry* e = rootEntry()) e->paused = false;
  }

 protected:
  TweenBase() = default;
  explicit TweenBase(TweenHandle handle) : handle_(handle) {}

  TweenEntry* entry() const { return TweenManager::get().find(handle_); }
  static const TweenEntry& root(const TweenEntry& e) { return TweenManager::get().rootOf(e); }
  TweenEntry* rootEntry() const {
    TweenEntry* e = entry();
    if (e && e->parent != TweenHandle::noIndex) {
      Log::warning("tween", "a tween inside a sequence is paused and played with its sequence");
      return nullptr;
    }
    return e;
  }
  // The entry, if its timeline may still change.
  TweenEntry* shapeable(const char* what) const {
    TweenEntry* e = entry();
    if (!e) return nullptr;
    if (e->begun || e->parent != TweenHandle::noIndex) {
      Log::warning("tween",
                   std::string(what) + " ignored: call it before the tween starts and before adding it to a sequence");
      return nullptr;
    }
    return e;
  }
  Self& self() { return static_cast<Self&>(*this); }

  TweenHandle handle_;
};

}  // namespace engine
