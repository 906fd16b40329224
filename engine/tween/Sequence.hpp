#pragma once
// A timeline of tweens, nested sequences, intervals and callbacks.
//
//   Sequence::create(button)
//       .appendInterval(1.5f)
//       .append(Tween::scale(button.transform(), 1.0f, 0.5f).setEase(Ease::OutElastic, 1.0f, 0.65f))
//       .appendCallback([this] { pulse(); });
//
// `append` places a step at the current end, `join` alongside the step placed last, `insert`
// at a given time. A tween in a sequence reads its start values when the sequence reaches
// it, so a step that follows another on the same value starts where that one ended. Steps
// can only be added before the sequence starts (at the first update after it is built).
// Loops repeat the whole timeline; callbacks run every time the playhead passes them, also
// when a yoyo repetition plays backwards.

#include <utility>

#include "engine/tween/SmallFunction.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenBase.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/TweenTarget.hpp"

namespace engine {

class Sequence : public TweenBase<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenHandle handle) : TweenBase(handle) {}

  // A new, empty sequence; with a target it dies with that object and killTarget finds it.
  static Sequence create(const TweenTarget& target = TweenTarget());

  Sequence& append(const Tween& tween);
  Sequence& append(const Sequence& sequence);
  Sequence& join(const Tween& tween);
  Sequence& join(const Sequence& sequence);
  Sequence& insert(float at, const Tween& tween);
  Sequence& insert(float at, const Sequence& sequence);
  Sequence& appendInterval(float seconds);

  template <class F>
  Sequence& appendCallback(F&& callback) {
    TweenManager::get().addCallback(handle_, -1.0, SmallFunction<void()>(std::forward<F>(callback)));
    return *this;
  }
  template <class F>
  Sequence& insertCallback(float at, F&& callback) {
    if (at < 0.0f) {
      Log::warning("tween", "cannot insert a callback at a negative time; appending it instead");
      at = -1.0f;
    }
    TweenManager::get().addCallback(handle_, at, SmallFunction<void()>(std::forward<F>(callback)));
    return *this;
  }
};

}  // namespace engine
