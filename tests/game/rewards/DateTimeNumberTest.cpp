// The free-spin moment's stored number: known values of both layouts, round trips, the
// unspecified kind read in the device's zone, and texts that hold no moment.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/rewards/DateTimeNumber.hpp"

namespace {

using game::DateTimeNumber;

// 2000-01-01 00:00:00 UTC in ticks of 100 ns since 0001-01-01.
constexpr std::int64_t y2k = 630'822'816'000'000'000;
constexpr std::int64_t hour = 36'000'000'000;

std::int64_t zoneUtcPlusOne(std::int64_t) { return 3600; }

TEST(DateTimeNumber, KnownValuesOfBothLayouts) {
  // Local: bit 63 set over the UTC ticks.
  EXPECT_EQ(DateTimeNumber::encodeLocal(y2k), -8'592'549'220'854'775'808);
  EXPECT_EQ(DateTimeNumber::decode(-8'592'549'220'854'775'808, zoneUtcPlusOne), y2k);
  // UTC kind (bit 62): the ticks as they stand.
  EXPECT_EQ(DateTimeNumber::decode(5'242'508'834'427'387'904, zoneUtcPlusOne), y2k);
  // Unspecified: a wall-clock time of the device's zone, here one hour ahead of UTC.
  EXPECT_EQ(DateTimeNumber::decode(y2k + hour, zoneUtcPlusOne), y2k);
  EXPECT_EQ(DateTimeNumber::parse("-8592549220854775808"), y2k);
}

TEST(DateTimeNumber, RoundTripsThroughTheStoredText) {
  for (std::int64_t ticks :
       {std::int64_t{0}, y2k, y2k + 1, std::int64_t{639'000'000'000'000'000}, DateTimeNumber::maxTicks}) {
    const std::string text = std::to_string(DateTimeNumber::encodeLocal(ticks));
    EXPECT_LT(DateTimeNumber::encodeLocal(ticks), 0) << ticks;
    EXPECT_EQ(DateTimeNumber::parse(text, zoneUtcPlusOne), ticks) << text;
  }
}

TEST(DateTimeNumber, TextsThatHoldNoMomentAreRefused) {
  for (const char* text : {"", "abc", "12 ", "1e9", "99999999999999999999", "-1"}) {
    EXPECT_FALSE(DateTimeNumber::parse(text, zoneUtcPlusOne).has_value()) << text;
  }
}

}  // namespace
