#pragma once
// The free-spin moment as it is stored under "Gift": the decimal text of a signed 64-bit
// date-time number. A moment is kept as UTC ticks: 100 ns since 0001-01-01 00:00:00 UTC.
//
// Written: a local date-time, that is the UTC ticks in bits 0 to 61 with bit 63 set (so the
// number is negative). Read: that layout, and the one with bit 63 clear, where bits 62 and 63
// give the kind (0 unspecified, 1 UTC) and bits 0 to 61 the ticks as they stand: UTC ticks
// for UTC, a wall-clock time of the device's time zone for unspecified. Since a local moment
// is kept as its UTC instant, a change of time zone between writing and reading moves nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace game {

class DateTimeNumber {
 public:
  static constexpr std::int64_t ticksPerSecond = 10'000'000;
  // 1970-01-01 00:00:00 in ticks.
  static constexpr std::int64_t unixEpochTicks = 621'355'968'000'000'000;
  // 9999-12-31 23:59:59.9999999, the last moment the format holds.
  static constexpr std::int64_t maxTicks = 3'155'378'975'999'999'999;

  // The offset of the device's time zone from UTC, in seconds, at a local wall-clock time
  // given as seconds since 1970-01-01 00:00:00 of that wall clock.
  using LocalOffset = std::function<std::int64_t(std::int64_t localWallSeconds)>;
  static LocalOffset deviceZone();

  static std::int64_t encodeLocal(std::int64_t utcTicks);
  // The UTC ticks of a number, or nullopt when it holds no moment of the format.
  static std::optional<std::int64_t> decode(std::int64_t number, const LocalOffset& zone = deviceZone());
  // The same from the stored text; nullopt for a text that is not a whole decimal number.
  static std::optional<std::int64_t> parse(const std::string& text, const LocalOffset& zone = deviceZone());
};

}  // namespace game
