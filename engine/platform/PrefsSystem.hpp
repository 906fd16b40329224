#pragma once
// Writes what the preference store could not write when it was set (another program held the
// store locked, the disk was full): the composition root adds it to every runtime, and while
// something waits it asks the store to write it (Prefs::writeWaiting) every 0.25 s of game
// time, every 2 s while the store keeps failing. A try never waits for a lock, so no frame is
// held up; while nothing waits it costs nothing.

#include "engine/core/Runtime.hpp"

namespace engine {

class PrefsSystem final : public System {
 public:
  static constexpr float firstRetrySeconds = 0.25f;
  static constexpr float longestRetrySeconds = 2.0f;

  const char* name() const override { return "prefs"; }
  void advance(float dt) override;

 private:
  float interval_ = firstRetrySeconds;
  float waited_ = 0.0f;
};

}  // namespace engine
