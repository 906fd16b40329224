#pragma once
// Owns every tween and sequence and advances them once per frame (through TweenSystem).
//
// Rules the game relies on:
// - A tween or sequence starts by itself at the first update after it is built; it reads its
//   start values then (after its delay), not when it is built. A tween inside a sequence
//   reads them when the sequence reaches it.
// - One built during an update (in a callback) first moves at the next update.
// - It is killed when it completes, and when its target (or the target of any tween inside a
//   sequence) is destroyed; a sequence's callbacks usually belong to the same objects.
// - Killing by identifier or target acts on tweens and sequences that are not inside a
//   sequence; what is inside a sequence is controlled through the sequence.
// - Building, killing and completing tweens from inside any callback is safe, including the
//   tween whose callback is running: slots are only reused after the update has finished.
//
// The records live in fixed chunks that never move, so a running callback never sees its
// tween relocated; finished records keep their storage for the next tween built.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenEntry.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {

class TweenManager {
 public:
  static TweenManager& get();

  // Kills everything without running callbacks and restores the default settings.
  void reset();
  // Advances every playing tween by `dt` seconds of game time, and those set to play on real
  // time (setUnscaledTime) by `unscaledDt`, which a paused game (time scale 0) still has.
  void update(float dt) { update(dt, dt); }
  void update(float dt, float unscaledDt);

  // The ease of tweens that set none.
  Ease defaultEase() const { return defaultEase_; }
  void setDefaultEase(Ease ease) { defaultEase_ = ease; }

  // Building. The new entry is a root that starts at the next update.
  TweenHandle createTween(TweenProperty property, const TweenTarget& target, Transform* transform, float duration);
  TweenHandle createSequence(const TweenTarget& target);
  enum class Placement { Append, Join, Insert };
  bool addToSequence(TweenHandle sequence, TweenHandle child, Placement placement, double at = 0.0);
  // `at` < 0 appends at the sequence's current end.
  bool addCallback(TweenHandle sequence, double at, SmallFunction<void()> callback);
  bool addInterval(TweenHandle sequence, double seconds);

  // The record behind a handle, or nullptr once it has been recycled.
  TweenEntry* find(TweenHandle handle);
  const TweenEntry* find(TweenHandle handle) const;
  // The outermost sequence holding the entry (the entry itself when it is a root).
  const TweenEntry& rootOf(const TweenEntry& entry) const;

  // Control. Each returns how many roots it killed.
  void kill(TweenHandle handle, bool complete);
  int killById(int id, bool complete);
  int killById(std::string_view id, bool complete);
  // Matches the target's key (a component, a transform) or the object that holds it.
  int killTarget(const void* target, bool complete);

  // Queries over roots that are alive and not paused.
  bool isPlaying(int id) const;
  bool isPlaying(std::string_view id) const;
  bool isTweening(const void* target) const;
  // Roots alive (playing, waiting or paused).
  std::size_t activeCount() const;
  // Records in use, nested ones included (for tests and benchmarks).
  std::size_t usedCount() const { return capacity() - free_.size(); }
  std::size_t capacity() const { return chunks_.size() * chunkSize; }

  static double fullDuration(const TweenEntry& e);

 private:
  static constexpr std::uint32_t chunkSize = 256;

  TweenManager() = default;
  TweenEntry& at(std::uint32_t index) { return chunks_[index / chunkSize][index % chunkSize]; }
  const TweenEntry& at(std::uint32_t index) const { return chunks_[index / chunkSize][index % chunkSize]; }
  std::uint32_t allocate();
  void release(std::uint32_t index);
  void enter() { ++depth_; }
  void leave();
  void collect();

  template <class Match>
  int killMatching(Match match, bool complete);
  bool isLiveRoot(const TweenEntry& e) const;
  bool targetsAlive(const TweenEntry& e) const;

  void advanceRoot(TweenEntry& e, double step);
  void completeRoot(TweenEntry& e);
  void finish(TweenEntry& e);
  void killEntry(TweenEntry& e);

  // Each returns false when the root was killed by a callback and playback must stop.
  bool begin(TweenEntry& root, TweenEntry& e);
  bool render(TweenEntry& root, TweenEntry& e, double position, bool fire);
  bool renderTween(TweenEntry& root, TweenEntry& e, double position, bool fire);
  bool renderSequence(TweenEntry& root, TweenEntry& s, double position, bool fire);
  bool spanTo(TweenEntry& root, TweenEntry& s, int loop, double local, bool fire);
  bool playSpan(TweenEntry& root, TweenEntry& s, double from, double to, bool fire);
  // A new repetition of a sequence: restart puts its steps back at their start values;
  // incremental lets each step read its start again when reached.
  void startRepetition(TweenEntry& s);
  void rewind(TweenEntry& e);
  void refresh(TweenEntry& e);
  void capture(TweenEntry& e);
  void apply(TweenEntry& e, float eased, double increments);

  std::vector<std::unique_ptr<TweenEntry[]>> chunks_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> active_;  // roots, in the order they were built
  int depth_ = 0;                      // > 0 while callbacks may be running
  bool dirty_ = false;                 // something was killed or nested since the last collect
  Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine
