#pragma once
// The desktop's tamper-resistant clock (Linux). It anchors the device clock to the kernel's
// boot-time clock (CLOCK_BOOTTIME, which counts from boot, suspend included, and which no
// user can set) and keeps the anchor in a small file of the data folder:
//
//   the boot's identifier (/proc/sys/kernel/random/boot_id), the boot-time reading and the
//   moment it stood for, and the latest moment given out.
//
// While the machine has not restarted, now() is the anchored moment plus the boot time that
// has passed since: setting the device clock back or forward changes nothing, across restarts
// of the game too. After the machine restarts (another boot identifier) the time that passed
// while it was off cannot be known: the device clock is taken again, but never earlier than
// the latest moment stored, and a new anchor is written.
//
// What it cannot resist: a clock set forward before the game first runs in a boot (or before
// a restart of the machine), an edited or deleted anchor file, a changed kernel. A file that
// cannot be read as an anchor is logged and replaced; one that cannot be written leaves the
// clock working from memory, with a log line.
//
// The sources are replaceable for tests; by default they are the kernel's.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/TamperResistantClock.hpp"

namespace engine {

class BootAnchoredClock final : public TamperResistantClock {
 public:
  struct Sources {
    // The boot's identifier; nullopt when the system gives none.
    std::function<std::optional<std::string>()> bootId;
    // Nanoseconds since boot; nullopt when unavailable.
    std::function<std::optional<std::int64_t>()> bootNanos;
    // The device clock in nanoseconds since the Unix epoch.
    std::function<std::int64_t()> deviceNanos;
  };
  static Sources kernelSources();

  explicit BootAnchoredClock(std::filesystem::path anchorFile, Sources sources = kernelSources());
  ~BootAnchoredClock() override;

  TimePoint now() override;

  // How often, in given-out time, the latest moment is written (besides new anchors and the
  // end of the process).
  static constexpr std::int64_t saveEveryNanos = 30'000'000'000;

 private:
  void load();
  void save();
  std::int64_t nowNanos();

  std::filesystem::path file_;
  Sources sources_;
  std::string bootId_;           // the anchor's boot; empty: no anchor
  std::int64_t anchorBoot_ = 0;  // boot-time reading of the anchor
  std::int64_t anchorUtc_ = 0;   // the moment it stood for
  std::int64_t latest_ = 0;      // the latest moment given out or stored
  std::int64_t savedLatest_ = 0;
  bool loaded_ = false;
  bool warnedNoBootClock_ = false;
};

}  // namespace engine
