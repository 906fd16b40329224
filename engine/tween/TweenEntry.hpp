#pragma once
// The pooled record behind a Tween or Sequence handle. Only the tween library reads and
// writes it; game code goes through the handles.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Ease.hpp"
#include "engine/tween/LoopType.hpp"
#include "engine/tween/SmallFunction.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/tween/TweenTarget.hpp"

namespace engine {

class Transform;

enum class TweenKind : std::uint8_t { Tween, Sequence };

// Free: in the pool. Waiting: built, not yet begun (or still in its delay). Playing: begun.
// Killed: completed or killed; the slot goes back to the pool after the current update.
enum class TweenState : std::uint8_t { Free, Waiting, Playing, Killed };

enum class TweenProperty : std::uint8_t {
  None,  // a delayed call: only time passes
  Custom,
  LocalPosition,
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalScale,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
  LocalRotationTo,
  LocalRotationBy,
};

// One step of a sequence: a nested tween or sequence, or a callback, placed at `at` seconds.
struct SequenceItem {
  double at = 0.0;
  std::uint32_t child = TweenHandle::noIndex;
  SmallFunction<void()> callback;
};

struct TweenEntry {
  using Callback = SmallFunction<void()>;
  enum Hook : std::uint8_t { HookUpdate = 1, HookStepComplete = 2 };

  // ---- read on every frame: kept together at the front ----
  std::uint32_t generation = 1;
  std::uint32_t parent = TweenHandle::noIndex;  // the sequence this entry plays inside
  TweenState state = TweenState::Free;
  TweenKind kind = TweenKind::Tween;
  TweenProperty property = TweenProperty::None;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  std::uint8_t hooks = 0;  // which per-frame callbacks are set
  bool begun = false;      // start values captured, onStart ran
  bool paused = false;
  bool busy = false;               // a root being advanced or completed right now
  bool completeRequested = false;  // completion asked for while busy
  bool rendered = false;           // has been applied at least once since it began
  bool doneInParent = false;       // reached its end within the current pass of its sequence
  bool keepChange = false;         // reads only its start again (incremental sequence repetitions)
  bool relative = false;           // the end value is an offset from the captured start
  bool fixedStart = false;         // the start value was given, not read from the target
  bool hasIntId = false;
  bool unscaledTime = false;  // plays on real time, also while the game's time scale is 0
  int loops = 1;              // -1: endless
  int loopsDone = 0;          // repetitions completed, for onStepComplete
  float timeScale = 1.0f;
  float drawRate = 0.0f;  // frames a second its motion needs drawn; 0: the display's rate
  float amplitude = 0.0f;
  float period = 0.0f;

  // Time, in seconds of the entry's own timeline.
  double delay = 0.0;
  double delayElapsed = 0.0;
  double duration = 0.0;  // one repetition
  double position = 0.0;  // 0 .. duration * loops

  // What is animated.
  TweenTarget target;
  Transform* transform = nullptr;
  glm::vec4 start{0.0f};
  glm::vec4 change{0.0f};
  glm::vec4 lastValue{0.0f};  // of a custom value, as last set
  SmallFunction<void(const glm::vec4&)> setter;

  // ---- used by some kinds only, or only now and then ----
  glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat endRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 turnAxis{0.0f, 1.0f, 0.0f};  // the to-rotation's turn, for incremental loops
  float turnAngle = 0.0f;
  glm::vec4 endValue{0.0f};
  int components = 1;  // of a custom value: float, vec2, vec3 or vec4
  int intId = 0;

  // Sequence playback.
  double playhead = -1.0;  // inside the current repetition; -1 before its start
  int seqLoop = 0;
  double lastPlacedAt = 0.0;        // where `join` places the next step
  std::vector<SequenceItem> items;  // sorted by `at`

  SmallFunction<void(glm::vec4&)> getter;
  std::string stringId;

  Callback onUpdate;
  Callback onStepComplete;
  Callback onStart;
  Callback onComplete;
  Callback onKill;
};

}  // namespace engine
