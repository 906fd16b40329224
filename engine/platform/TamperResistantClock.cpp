#include "engine/platform/TamperResistantClock.hpp"

#include <algorithm>

namespace engine {
namespace {

// The device clock, held so that it never runs backwards within the process.
class DeviceClock final : public TamperResistantClock {
 public:
  TimePoint now() override {
    latest_ = std::max(latest_, std::chrono::system_clock::now());
    return latest_;
  }

 private:
  TimePoint latest_{};
};

std::unique_ptr<TamperResistantClock>& installed() {
  static std::unique_ptr<TamperResistantClock> clock;
  return clock;
}

}  // namespace

void TamperResistantClock::install(std::unique_ptr<TamperResistantClock> clock) { installed() = std::move(clock); }

TamperResistantClock& TamperResistantClock::current() {
  static DeviceClock device;
  TamperResistantClock* clock = installed().get();
  return clock ? *clock : device;
}

}  // namespace engine
