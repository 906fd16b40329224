#pragma once
// A node's sequences. The step operations append to the open sequence (GetSequence opens one
// when there is none); Sequence({...}) closes it, so the next step opens a new one. Its list
// is a braced list, evaluated left to right, so the steps land in the order they are written:
//
//   node.Sequence({Tweener_Rotate::RotateBy(node, 0.05, 0, 0, -20),
//                  Tweener_Rotate::RotateBy(node, 0.05, 0, 0, 20),
//                  Tweener_Misc::Loops(node, 39, engine::LoopType::Restart),
//                  Tweener_Misc::Name(node, "animation")});
//
// A sequence follows engine/tween's rules: it starts by itself at the next update after it is
// built, and it is killed when it completes. It belongs to the node's object (it dies with it).
// Every sequence built stays in `sequences`, oldest first, until StopTweens or
// DestroySequence removes it; a killed one never counts as playing again.

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "game/rewards/Tamsel/Base.hpp"

namespace game::Tamsel {

// What a step operation that gives nothing returns, so it can stand in a Sequence list.
struct None {};

// One item of a Sequence list: whatever the step gave back. The list is not read.
struct Step {
  Step(const engine::Tween&) {}     // NOLINT(google-explicit-constructor)
  Step(const engine::Sequence&) {}  // NOLINT(google-explicit-constructor)
  Step(None) {}                     // NOLINT(google-explicit-constructor)
};

class Tweener : public Base {
 public:
  // The sequence whose identifier the node's disabling leaves alone.
  static constexpr std::string_view buttonAnimation = "button.animation";

  std::vector<engine::Sequence> sequences;
  engine::Tween tween;
  std::optional<engine::Sequence> sequence;

  // Stores `t` as the last tween and gives it back.
  virtual engine::Tween SetTween(const engine::Tween& t);
  virtual engine::Tween GetTween() const { return tween; }
  // A new open sequence, appended to `sequences`.
  virtual engine::Sequence CreateSequence();
  // Kills `s` without completing it (its callbacks do not run) and removes it from the list.
  virtual void DestroySequence(const engine::Sequence& s);
  virtual void PauseSequence(const engine::Sequence& s);
  virtual void ResumeSequence(const engine::Sequence& s);
  // The open sequence, opened when there is none.
  virtual engine::Sequence GetSequence();
  // Closes the open sequence; the list's items have already appended their steps.
  virtual None Sequence(std::initializer_list<Step> steps);
  // Kills every sequence of the list, newest first, without completing it, and removes it;
  // those named "button.animation" stay unless `all`.
  virtual void StopTweens(bool all = false);
  virtual void PauseTweens();
  virtual void ResumeTweens();
  // Kills the last tween, if it still runs.
  virtual void StopTween();
  virtual const std::vector<engine::Sequence>& GetTweens() const { return sequences; }
  // The newest sequence of the list with identifier `name` that is playing; none otherwise
  // (after it completed, for one). Callers check before using it.
  virtual std::optional<engine::Sequence> GetTween(std::string_view name) const;
};

}  // namespace game::Tamsel
