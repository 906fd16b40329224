/*
 * Advances the shared clocks by one measured step per frame and can restore their starting values.
 */
#include "engine/core/Time.hpp"

#include <algorithm>

namespace engine {

void Time::beginFrame(double rawSeconds) {
  const double raw = std::max(0.0, rawSeconds);
  realTime_ += raw;
  // A 0.5 s stall adds 0.5 to realTime_ but gives a delta of 0.1.
  unscaledDelta_ = static_cast<float>(std::min(raw, static_cast<double>(maximumDeltaTime)));
  delta_ = unscaledDelta_ * timeScale_;
  time_ += delta_;
  ++frames_;
}

void Time::reset() {
  delta_ = unscaledDelta_ = 0.0f;
  time_ = realTime_ = 0.0;
  frames_ = 0;
  timeScale_ = 1.0f;
  targetFrameRate_ = 60;
}

}  // namespace engine
