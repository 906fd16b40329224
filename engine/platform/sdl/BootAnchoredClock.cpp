/*
 * Gives out a time that does not run backwards, driven by the boot-time clock while an anchor for
 * the current boot exists. now() goes through nowNanos(), which loads the anchor file on first
 * use, picks the anchored or the device reading, raises it to latest_ and saves now and then.
 * latest_ is the floor for every result, and savedLatest_ tracks what the file holds, so the gap
 * between them decides when to write.
 */
#include "engine/platform/sdl/BootAnchoredClock.hpp"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"

namespace engine {
namespace {

constexpr const char* header = "coatwork-clock 1";

// A lone dash passes too: save() writes it when there is no anchor, and load() must accept that
// file to recover its latest moment.
bool plausibleBootId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-';
  });
}

// Nanoseconds on a POSIX clock, or none when the kernel has no such clock. The time record's
// type comes from the reading function itself.
template <class Record>
std::optional<std::int64_t> clockNanos(int (*read)(clockid_t, Record*), clockid_t clock) {
  Record r{};
  if (read(clock, &r) != 0) return std::nullopt;
  return static_cast<std::int64_t>(r.tv_sec) * 1'000'000'000 + r.tv_nsec;
}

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
  // A clock that was never asked for the time has not read the file, so it must not overwrite it
  // with zeros.
  if (loaded_ && latest_ != savedLatest_) save();
}

void BootAnchoredClock::load() {
  // Set before anything can fail, so a missing or unreadable file is tried only once.
  loaded_ = true;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  const auto text = Files::readText(file_);
  std::istringstream in(text ? *text : std::string());
  std::string first, id;
  long long boot = 0, utc = 0, latest = 0;
  std::getline(in, first);
  if (first == header && (in >> id >> boot >> utc >> latest) && plausibleBootId(id) && boot >= 0 && latest >= 0) {
    bootId_ = id;
    anchorBoot_ = boot;
    anchorUtc_ = utc;
    latest_ = savedLatest_ = latest;
    return;
  }
  Log::warning("clock", "the clock's anchor " + file_.string() +
                            " cannot be read; the device clock is taken and a new anchor written");
}

void BootAnchoredClock::save() {
  std::ostringstream out;
  // load() reads these five values back in the same order, so a change here needs the same change
  // there and a new header.
  out << header << '\n'
      << (bootId_.empty() ? "-" : bootId_) << '\n'
      << anchorBoot_ << '\n'
      << anchorUtc_ << '\n'
      << latest_ << '\n';
  // After a failed write savedLatest_ stays behind, so later calls try again.
  if (Files::writeAtomic(file_, out.str()))
    savedLatest_ = latest_;
  else
    Log::warning("clock", "the clock's anchor " + file_.string() + " cannot be written; the clock runs from memory");
}

std::int64_t BootAnchoredClock::nowNanos() {
  if (!loaded_) load();
  const std::optional<std::string> id = sources_.bootId ? sources_.bootId() : std::nullopt;
  const std::optional<std::int64_t> bootReading = sources_.bootNanos ? sources_.bootNanos() : std::nullopt;
  const bool hasBoot = bootReading.has_value();
  const std::int64_t boot = bootReading.value_or(0);
  std::int64_t t = 0;
  // A reading below the anchor's cannot belong to it, so it takes the other branch even with the
  // same identifier.
  if (!bootId_.empty() && id && *id == bootId_ && hasBoot && boot >= anchorBoot_) {
    // The same boot: only the boot-time clock moves it.
    t = anchorUtc_ + (boot - anchorBoot_);
  } else {
    // No anchor yet, or the machine restarted: the device clock, never before the latest
    // moment known.
    t = std::max(sources_.deviceNanos(), latest_);
    // The new anchor starts from the raised moment and is saved at once, so a restart of the game
    // continues from it.
    if (id && hasBoot) {
      bootId_ = *id;
      anchorBoot_ = boot;
      anchorUtc_ = t;
      latest_ = t;
      save();
      return t;
    }
    // Dropping the anchor makes the next call with working boot sources write a new one.
    bootId_.clear();
    if (!warnedNoBootClock_) {
      warnedNoBootClock_ = true;
      Log::warning("clock", "no boot identifier or boot-time clock; the free-spin clock follows the device clock");
    }
  }
  t = std::max(t, latest_);
  latest_ = t;
  if (latest_ - savedLatest_ >= saveEveryNanos) save();
  return t;
}

TamperResistantClock::TimePoint BootAnchoredClock::now() {
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::nanoseconds(nowNanos())));
}

}  // namespace engine
