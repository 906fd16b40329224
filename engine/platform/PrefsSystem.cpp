#include "engine/platform/PrefsSystem.hpp"

#include <algorithm>

#include "engine/platform/Prefs.hpp"

namespace engine {

void PrefsSystem::advance(float dt) {
  waited_ += dt;
  if (waited_ < interval_) return;
  waited_ = 0.0f;
  // Each failure doubles the wait before the next try, up to the longest; a success (or
  // nothing to write) starts over.
  interval_ = Prefs::writeWaiting() ? firstRetrySeconds : std::min(interval_ * 2.0f, longestRetrySeconds);
}

}  // namespace engine
