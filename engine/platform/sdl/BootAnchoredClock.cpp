/*
 * Gives out a time that does not move back while the object lives and that carries over restarts
 * of the game through a small text file. The first now() loads the file; each reading then asks
 * for the boot identifier, the boot-time clock and the device clock, and nowNanos() goes on from
 * the last reading, starts anew from the device clock, or follows the device clock alone. save()
 * writes the result at a new anchor, at intervals and on destruction. These steps share the
 * last-reading fields without a lock, so calls must not overlap.
 */
#include "engine/platform/sdl/BootAnchoredClock.hpp"

#include <time.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"

namespace engine {
namespace {

// Written by this version; version 1 (an anchor, not the last reading) is still read.
constexpr const char* header = "coatwork-clock 2";
constexpr const char* headerV1 = "coatwork-clock 1";

constexpr std::int64_t nanosPerSecond = 1'000'000'000;

// Hex digits and dashes, at most 64 characters. The lone "-" that save() writes when there is no
// identifier passes too, so such a file still loads and its latest moment is kept.
bool plausibleBootId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-';
  });
}

// Nanoseconds on a POSIX clock, or none when the kernel has no such clock or it reads beyond
// what nanoseconds in 64 bits hold. The time record's type comes from the reading function.
template <class Record>
std::optional<std::int64_t> clockNanos(int (*read)(clockid_t, Record*), clockid_t clock) {
  Record r{};
  if (read(clock, &r) != 0) return std::nullopt;
  const auto seconds = static_cast<std::int64_t>(r.tv_sec);
  // Stopping one second short leaves room for tv_nsec: INT64_MAX holds 9,223,372,036 whole
  // seconds, so 9,223,372,035 is the largest taken.
  if (seconds < 0 || seconds > INT64_MAX / nanosPerSecond - 1) return std::nullopt;
  return seconds * nanosPerSecond + r.tv_nsec;
}

std::int64_t addSaturated(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  // A sum overflows only when both operands pull the same way, so the sign of b tells which end
  // was passed.
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
  return sum;
}

std::int64_t subtractSaturated(std::int64_t a, std::int64_t b) {
  std::int64_t difference = 0;
  // Taking away a negative b can only overflow upwards, hence the test is the reverse of the one
  // for sums.
  if (__builtin_sub_overflow(a, b, &difference)) return b < 0 ? INT64_MAX : INT64_MIN;
  return difference;
}

// A whole decimal number from the whole line, within [low, high].
std::optional<std::int64_t> number(const std::string& line, std::int64_t low, std::int64_t high) {
  std::int64_t value = 0;
  const char* end = line.data() + line.size();
  const auto [ptr, ec] = std::from_chars(line.data(), end, value);
  // ptr must reach the end, so "12 s" or a trailing space is refused instead of being read as 12.
  if (line.empty() || ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
  return value;
}

std::string seconds(std::int64_t nanos) { return std::to_string(nanos / nanosPerSecond) + " s"; }

}  // namespace

BootAnchoredClock::Sources BootAnchoredClock::kernelSources() {
  Sources s;
  s.bootId = []() -> std::optional<std::string> {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    if (!in || !std::getline(in, id)) return std::nullopt;
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    if (!plausibleBootId(id)) return std::nullopt;
    return id;
  };
  s.bootNanos = []() -> std::optional<std::int64_t> { return clockNanos(&clock_gettime, CLOCK_BOOTTIME); };
  s.deviceNanos = [] {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  return s;
}

BootAnchoredClock::BootAnchoredClock(std::filesystem::path anchorFile, Sources sources)
    : file_(std::move(anchorFile)), sources_(std::move(sources)) {}

BootAnchoredClock::~BootAnchoredClock() {
  // A clock that was never asked has not read its file and leaves it as it is; one whose latest
  // moment is already stored has nothing to add.
  if (loaded_ && latest_ != savedLatest_) save();
}

void BootAnchoredClock::warnOnce(bool& said, const std::string& line) {
  if (said) return;
  said = true;
  Log::warning("clock", line);
}

void BootAnchoredClock::load() {
  // Set before anything can fail: the file is read once, and an early return leaves the fields at
  // their empty defaults, from which nowNanos() starts with the device clock.
  loaded_ = true;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  const auto text = Files::readText(file_);
  std::istringstream in(text ? *text : std::string());
  std::vector<std::string> lines;
  // A valid file has five or six lines; reading up to a seventh lets a longer file fail the size
  // tests without reading all of it.
  for (std::string line; lines.size() < 7 && std::getline(in, line);) lines.push_back(line);
  const bool v2 = lines.size() == 6 && lines[0] == header;
  const bool v1 = lines.size() == 5 && lines[0] == headerV1;
  std::optional<std::int64_t> boot, device, moment, latest;
  if ((v1 || v2) && plausibleBootId(lines[1])) {
    boot = number(lines[2], 0, mostBootNanos);
    // Version 1 kept an anchor: its moment was a device reading.
    device = number(lines[3], 0, mostMomentNanos);
    moment = v2 ? number(lines[4], 0, mostMomentNanos) : device;
    latest = number(lines[v2 ? 5 : 4], 0, mostMomentNanos);
  }
  if (!boot || !device || !moment || !latest) {
    Log::warning("clock", "the clock's anchor " + file_.string() +
                              " cannot be read (or holds a value out of range); the device clock is taken and a "
                              "new anchor written");
    return;
  }
  // A moment far ahead of the device clock was written by a clock that was faked or edited:
  // carrying on from it would hold the clock there for as long.
  const std::int64_t deviceNow = std::clamp<std::int64_t>(sources_.deviceNanos(), 0, mostMomentNanos);
  const std::int64_t ahead = std::max(*moment, *latest) - deviceNow;
  if (ahead > mostBootLeadNanos) {
    Log::warning("clock", "the clock's anchor " + file_.string() + " holds a moment " + seconds(ahead) +
                              " ahead of the device clock; it is not trusted: the device clock is taken and a "
                              "new anchor written");
    return;
  }
  // Assigned only after all the checks, so a refused file leaves no half-taken reading behind.
  bootId_ = lines[1];
  lastBoot_ = *boot;
  lastDevice_ = *device;
  lastMoment_ = *moment;
  // Counting the loaded moment as saved puts off the first periodic write until 30 s more have
  // been given out.
  latest_ = savedLatest_ = std::max(*moment, *latest);
  nextSave_ = addSaturated(latest_, saveEveryNanos);
}

void BootAnchoredClock::save() {
  std::ostringstream out;
  out << header << '\n'
      << (bootId_.empty() ? "-" : bootId_) << '\n'
      << lastBoot_ << '\n'
      << lastDevice_ << '\n'
      << lastMoment_ << '\n'
      << latest_ << '\n';
  std::string why;
  if (Files::writeAtomic(file_, out.str(), &why)) {
    if (saveFailing_) Log::info("clock", "the clock's anchor " + file_.string() + " is written again");
    saveFailing_ = false;
    savedLatest_ = latest_;
    saveBackoff_ = firstSaveBackoffNanos;
    nextSave_ = addSaturated(latest_, saveEveryNanos);
    return;
  }
  if (!saveFailing_) {
    Log::warning("clock", "the clock's anchor " + file_.string() + " cannot be written (" + why +
                              "); the clock runs from memory and tries again later");
  }
  saveFailing_ = true;
  // The wait is used before it is doubled, so failures in a row wait 30, 60, 120, 240, 480 and
  // then 600 s.
  nextSave_ = addSaturated(latest_, saveBackoff_);
  saveBackoff_ = std::min(saveBackoff_ * 2, longestSaveBackoffNanos);
}

std::int64_t BootAnchoredClock::stretch(std::int64_t boot, std::int64_t device) {
  const std::int64_t bootRan = boot - lastBoot_;  // both within [0, mostBootNanos]
  if (bootRan < 0) {
    warnOnce(warnedBootBack_, "the boot-time clock went back " + seconds(-bootRan) +
                                  " within one boot (it was faked before, or is now); that stretch counts as "
                                  "nothing");
    return 0;
  }
  const std::int64_t deviceRan = device - lastDevice_;  // both within [0, mostMomentNanos]
  const std::int64_t lead = bootRan - deviceRan;
  if (lead > mostBootLeadNanos) {
    warnOnce(warnedBootLead_, "the boot-time clock ran " + seconds(lead) +
                                  " ahead of the device clock (a faked boot-time clock, or a device clock set "
                                  "far back); the clock goes on from its last trusted moment");
    // With 3 days and 1 hour on the boot-time clock against 1 hour on the device clock, the lead
    // is 3 days and only the hour counts. A device clock set back makes deviceRan negative, which
    // becomes 0.
    return std::clamp<std::int64_t>(deviceRan, 0, bootRan);
  }
  return bootRan;
}

std::int64_t BootAnchoredClock::nowNanos() {
  if (!loaded_) load();
  const std::optional<std::string> id = sources_.bootId ? sources_.bootId() : std::nullopt;
  const std::optional<std::int64_t> bootReading = sources_.bootNanos ? sources_.bootNanos() : std::nullopt;
  bool hasBoot = bootReading.has_value();
  const std::int64_t boot = bootReading.value_or(0);
  if (hasBoot && (boot < 0 || boot > mostBootNanos)) {
    warnOnce(warnedBootRange_,
             "the boot-time clock reads " + seconds(boot) + " since boot, which no machine runs for; it is not used");
    hasBoot = false;
  }
  // Before 1970 or after 2200 the device clock is wrong; within that range every sum holds.
  const std::int64_t device = std::clamp<std::int64_t>(sources_.deviceNanos(), 0, mostMomentNanos);
  std::int64_t t = 0;
  if (!bootId_.empty() && id && *id == bootId_ && hasBoot) {
    // The same boot: the boot-time clock moves it on from the last reading.
    t = std::max(addSaturated(lastMoment_, stretch(boot, device)), latest_);
  } else if (id && hasBoot) {
    // No reading yet, or the machine restarted: the device clock, never before the latest
    // moment known.
    t = std::max(device, latest_);
    bootId_ = *id;
    lastBoot_ = boot;
    lastDevice_ = device;
    lastMoment_ = latest_ = t;
    // Written at once, whatever the backoff says, so that a later run in this boot can go on from
    // this reading.
    save();
    return t;
  } else {
    // Forgetting the boot makes the next usable reading start anew from the device clock instead
    // of measuring a stretch across the gap.
    bootId_.clear();
    warnOnce(warnedNoBootClock_, "no boot identifier or boot-time clock; the free-spin clock follows the device clock");
    t = std::max(device, latest_);
  }
  // The sum above can pass 2200, reaching at most about 7.26e18 + 1.58e18 = 8.84e18, which still
  // fits in 64 bits. The cap keeps the stored moment within the range load() accepts.
  t = std::min(t, mostMomentNanos);
  if (hasBoot) {
    // Taken over even when the stretch was cut or counted as nothing, so a jump is judged once and
    // the next stretch starts from here.
    lastBoot_ = boot;
    lastDevice_ = device;
  }
  lastMoment_ = latest_ = t;
  // nextSave_ starts at 0, so with nothing loaded the first moment is due at once. After a failed
  // write it holds the end of the backoff instead.
  if (subtractSaturated(latest_, nextSave_) >= 0 && latest_ != savedLatest_) save();
  return t;
}

TamperResistantClock::TimePoint BootAnchoredClock::now() {
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::nanoseconds(nowNanos())));
}

}  // namespace engine
