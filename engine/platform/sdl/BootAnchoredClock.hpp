#pragma once
// The desktop's tamper-resistant clock (Linux). It carries the moment it gives forward by the
// kernel's boot-time clock (CLOCK_BOOTTIME, which counts from boot, suspend included, and
// which no user can set) and keeps its last reading in a small file of the data folder:
//
//   the boot's identifier (/proc/sys/kernel/random/boot_id), a boot-time reading, the device
//   clock's reading at the same time, the moment the clock gave then, and the latest moment
//   given out.
//
// Between two readings in one boot of the machine, within a run of the game or across runs,
// the moment moves on by what the boot-time clock moved: setting the device clock back or
// forward changes nothing. After the machine restarts (another boot identifier) the time that
// passed while it was off cannot be known: the device clock is taken again, but never earlier
// than the latest moment stored.
//
// Tampering it notices and logs (once per run):
// - the boot-time clock running more than two days ahead of the device clock between two
//   readings (a tool that fakes the boot-time clock, as faketime does): that stretch counts
//   as what the device clock moved, never as the jump, so the clock goes on from the last
//   trusted moment instead of leaping years ahead and staying there;
// - the boot-time clock going back within a boot: that stretch counts as nothing;
// - a stored moment more than two days ahead of the device clock, or any stored value out of
//   range (an edited file, or one written while the clock was faked): not trusted; the device
//   clock is taken and a new file written.
// The device clock set back by more than two days within a boot looks the same as the
// first and is handled so: the moment then stands still for that one stretch.
//
// What it cannot resist: a clock set forward before the game first runs in a boot (or before
// a restart of the machine), a deleted anchor file, a boot-time clock faked forward by less
// than two days together with the device clock, a changed kernel.
//
// A file that cannot be written leaves the clock working from memory: one log line says so,
// and the writes back off (30 s, doubling up to 10 min of given-out time) until one succeeds.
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
  // After a failed write the next one waits this long, doubling up to the longest.
  static constexpr std::int64_t firstSaveBackoffNanos = 30'000'000'000;
  static constexpr std::int64_t longestSaveBackoffNanos = 600'000'000'000;
  // How far the boot-time clock may run ahead of the device clock between two readings (the
  // device clock set back), and how far a stored moment may lie ahead of the device clock,
  // before it counts as tampering.
  static constexpr std::int64_t mostBootLeadNanos = 2 * 86'400'000'000'000;
  // The ranges a reading or a stored value must lie in: a boot-time reading up to 50 years,
  // a moment from 1970 to 2200. Within them no sum the clock makes can overflow.
  static constexpr std::int64_t mostBootNanos = 50 * 365 * 86'400'000'000'000;
  static constexpr std::int64_t mostMomentNanos = 7'258'118'400'000'000'000;  // 2200-01-01

 private:
  void load();
  void save();
  std::int64_t nowNanos();
  // The stretch from the last reading to this one, by the rules above.
  std::int64_t stretch(std::int64_t boot, std::int64_t device);
  void warnOnce(bool& said, const std::string& line);

  std::filesystem::path file_;
  Sources sources_;
  // The last reading: its boot (empty: none), the boot-time and device readings, the moment.
  std::string bootId_;
  std::int64_t lastBoot_ = 0;
  std::int64_t lastDevice_ = 0;
  std::int64_t lastMoment_ = 0;
  std::int64_t latest_ = 0;  // the latest moment given out or stored
  std::int64_t savedLatest_ = 0;
  std::int64_t nextSave_ = 0;  // in given-out time
  std::int64_t saveBackoff_ = firstSaveBackoffNanos;
  bool loaded_ = false;
  bool saveFailing_ = false;
  bool warnedNoBootClock_ = false;
  bool warnedBootLead_ = false;
  bool warnedBootBack_ = false;
  bool warnedBootRange_ = false;
};

}  // namespace engine
