#pragma once
// Easing curves: the standard Robert Penner set.
//
// `evaluateEase` works in the tween's own time units (seconds), with a unit change: it
// returns the eased progress of `time` in [0, duration], 0 at the start and 1 at the end
// (back, elastic and the overshooting curves leave [0, 1] on the way). A tween then sets
// start + (end - start) * progress, so the amplitude of an elastic curve is relative to the
// change (1 = no extra overshoot) and its period is in seconds: the same period on a
// shorter tween gives fewer wobbles.

#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The overshoot of the back curves when none is given (about 10 % past the end).
inline constexpr float defaultBackOvershoot = 1.70158f;

// `amplitude` is the overshoot for the back curves and the amplitude for the elastic ones
// (an elastic amplitude below 1 acts as 1); 0 picks the curve's default (1.70158 for back, 1
// for elastic). `period` is the elastic period in seconds, 0 for the usual 0.3 x duration
// (0.45 x duration for in-out). Other curves ignore both. A zero duration gives 1.
float evaluateEase(Ease ease, float time, float duration, float amplitude = 0.0f, float period = 0.0f);

// The curve's name as written in code ("OutElastic").
std::string_view easeName(Ease ease);

}  // namespace engine
