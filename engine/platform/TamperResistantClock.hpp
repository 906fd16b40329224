#pragma once
// The current moment, as far as possible independent of changes the player makes to the
// device clock. The reward wheel's free-spin timer reads it, so that turning the clock
// forward does not bring a free spin early and turning it back does not take one away.
//
// What callers can rely on:
// - now() is a UTC instant (no time zone in it): a change of the device's time zone never
//   moves it. Local date-times are made from it where they are shown.
// - now() never goes backwards within a process, and a backend that stores a reference never
//   gives a moment earlier than the latest it stored, after a restart too, unless it finds
//   that stored moment tampered with (far ahead of the device clock: see the backend).
// - How much tampering it withstands is the backend's (see its header). The stand-in used
//   until the composition root installs one is the device clock itself, which resists nothing
//   but never goes backwards.
//
// Every call is made and answered on the main thread.

#include <chrono>
#include <memory>

namespace engine {

class TamperResistantClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  virtual ~TamperResistantClock() = default;

  virtual TimePoint now() = 0;

  // Replaces the clock (nullptr brings the stand-in back).
  static void install(std::unique_ptr<TamperResistantClock> clock);
  static TamperResistantClock& current();
};

}  // namespace engine
