/*
 * Packs UTC ticks into a signed 64-bit number with flag bits on top, and recovers them from the
 * number or its text. parse hands over to decode, which rejects ticks out of range and consults
 * the zone only for the unspecified kind.
 */
#include "game/rewards/DateTimeNumber.hpp"

#include <time.h>

#include <charconv>

namespace game {
namespace {

constexpr std::uint64_t localBit = 0x8000'0000'0000'0000ull;
constexpr std::uint64_t kindShift = 62;
constexpr std::uint64_t ticksMask = 0x3fff'ffff'ffff'ffffull;

}  // namespace

DateTimeNumber::LocalOffset DateTimeNumber::deviceZone() {
  return [](std::int64_t wall) -> std::int64_t {
    // The wall time read as UTC, then as local: the difference is the zone's offset there.
    const time_t asUtc = static_cast<time_t>(wall);
    tm parts{};
    gmtime_r(&asUtc, &parts);
    // -1 lets mktime decide whether daylight saving applies; the 0 left by gmtime_r would force
    // standard time.
    parts.tm_isdst = -1;
    const time_t asLocal = mktime(&parts);
    if (asLocal == static_cast<time_t>(-1)) return 0;
    // Two hours ahead of UTC, wall 7200 converts to 0, giving an offset of 7200.
    return wall - static_cast<std::int64_t>(asLocal);
  };
}

std::int64_t DateTimeNumber::encodeLocal(std::int64_t utcTicks) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(utcTicks) & ticksMask) | localBit);
}

std::optional<std::int64_t> DateTimeNumber::decode(std::int64_t number, const LocalOffset& zone) {
  const auto bits = static_cast<std::uint64_t>(number);
  const auto ticks = static_cast<std::int64_t>(bits & ticksMask);
  if (ticks > maxTicks) return std::nullopt;
  // Tested before the kind, so any number with bit 63 set reads as local, whatever bit 62 holds.
  if (bits & localBit) return ticks;
  const std::uint64_t kind = bits >> kindShift;
  if (kind == 1) return ticks;
  // Unspecified: a wall-clock time of the device's zone.
  const std::int64_t wallSeconds = (ticks - unixEpochTicks) / ticksPerSecond;
  const std::int64_t utc = ticks - (zone ? zone(wallSeconds) : 0) * ticksPerSecond;
  if (utc < 0 || utc > maxTicks) return std::nullopt;
  return utc;
}

std::optional<std::int64_t> DateTimeNumber::parse(const std::string& text, const LocalOffset& zone) {
  std::int64_t number = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, number);
  // Requiring ptr to reach the end refuses trailing characters, as in "12x".
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return decode(number, zone);
}

}  // namespace game
