/*
 * Checks how JSON text becomes plain structs and back. A struct lists its keys and members once in
 * describe, and readRecord, readRecordFrom and writeRecord all work from that list. Reading begins
 * with a default-made struct and replaces the members whose value fits, so an absent or wrong
 * value leaves the default. Numbers too large for their field are brought to the nearest limit
 * instead, for integers, floats and vectors alike.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Json.hpp"

using namespace engine;

namespace {

struct Inner {
  int level = 0;
  std::vector<std::string> walls;
  // The visitor v is a template parameter, so the same list serves for reading and for writing; a
  // member left out here takes part in neither.
  template <class V>
  static void describe(V& v) {
    v("level", &Inner::level);
    v("walls", &Inner::walls);
  }
};

struct Outer {
  // The defaults differ from what zeroed memory would hold, so a member that kept its default can
  // be told from one that was merely cleared. The text looks like JSON itself and must come
  // through as a plain string.
  int count = -1;
  float delay = 20.0f;
  bool flag = true;
  std::string text = "{\"x\":[]}";
  std::vector<Inner> houses;
  template <class V>
  static void describe(V& v) {
    v("count", &Outer::count);
    v("delay", &Outer::delay);
    v("flag", &Outer::flag);
    v("text", &Outer::text);
    v("houses", &Outer::houses);
  }
};

TEST(JsonRecord, StartsFromDefaultsAndKeepsThemForAbsentOrWrongKeys) {
  // The wrong values are passed over one by one: "seven" leaves count at -1, the 5 gives no house,
  // and the 4 is left out of the walls, while the good neighbours of each are kept.
  auto r = readRecord<Outer>(
      R"({"count": "seven", "delay": 2, "flag": 1, "houses": [{"level": 3, "walls": ["a", 4, "b"]}, 5]})");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.value.count, -1);
  EXPECT_FLOAT_EQ(r.value.delay, 2.0f);
  EXPECT_TRUE(r.value.flag);
  EXPECT_EQ(r.value.text, "{\"x\":[]}");
  ASSERT_EQ(r.value.houses.size(), 1u);
  EXPECT_EQ(r.value.houses[0].level, 3);
  EXPECT_EQ(r.value.houses[0].walls, (std::vector<std::string>{"a", "b"}));
}

TEST(JsonRecord, ParseFailureIsReportedNotThrown) {
  // "[1,2]" is valid JSON but no object, and a record can be read from nothing else; it fails like
  // the broken texts do.
  for (const char* text : {"", "{", "[1,2]", "nonsense", "{\"count\": }"}) {
    auto r = readRecord<Outer>(text);
    EXPECT_FALSE(r.ok) << text;
    EXPECT_FALSE(r.error.empty()) << text;
    EXPECT_EQ(r.value.count, -1);
  }
}

TEST(JsonRecord, FractionalNumbersKeepAnIntegersDefault) {
  // What counts is whether the value is whole, not how it is written: 3.0 and -7e0 are taken, 3.5
  // is neither rounded nor cut and leaves the -1.
  EXPECT_EQ(readRecord<Outer>(R"({"count": 3.0})").value.count, 3);
  EXPECT_EQ(readRecord<Outer>(R"({"count": -7e0})").value.count, -7);
  EXPECT_EQ(readRecord<Outer>(R"({"count": 3.5})").value.count, -1);
  EXPECT_EQ(readRecord<Outer>(R"({"count": -0.25})").value.count, -1);
}

// A number beyond an integer field's range reads as the nearest value the field holds, however
// it is spelled, so that the clamps of the tuning values give their bound for it.
struct OutOfRangeCase {
  // Raw JSON, pasted into the text unquoted, so that the spelling itself reaches the parser.
  const char* json;
  std::int64_t count;  // the 32-bit field
  std::uint8_t small;  // an unsigned 8-bit field
};

struct Widths {
  // No case expects 7 for the small field, so a value that was skipped instead of brought to the
  // limit shows up there.
  std::int32_t count = -1;
  std::uint8_t small = 7;
  template <class V>
  static void describe(V& v) {
    v("count", &Widths::count);
    v("small", &Widths::small);
  }
};

class JsonOutOfRange : public ::testing::TestWithParam<OutOfRangeCase> {};

TEST_P(JsonOutOfRange, SaturatesAlikeForEverySpelling) {
  const auto& c = GetParam();
  // The same spelling goes to both fields, as in {"count": 3e9, "small": 3e9}, so one case tests
  // two widths.
  const std::string text = std::string(R"({"count": )") + c.json + R"(, "small": )" + c.json + "}";
  const auto r = readRecord<Widths>(text);
  ASSERT_TRUE(r.ok) << text;
  EXPECT_EQ(r.value.count, c.count) << text;
  // Compared as ints because a std::uint8_t is a character type and a failure would print it as a
  // character.
  EXPECT_EQ(static_cast<int>(r.value.small), static_cast<int>(c.small)) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, JsonOutOfRange,
    ::testing::Values(OutOfRangeCase{"3000000000", 2147483647, 255}, OutOfRangeCase{"3e9", 2147483647, 255},
                      OutOfRangeCase{"3000000000.0", 2147483647, 255}, OutOfRangeCase{"1e40", 2147483647, 255},
                      OutOfRangeCase{"18446744073709551615", 2147483647, 255},
                      OutOfRangeCase{"-3000000000", -2147483648LL, 0}, OutOfRangeCase{"-3e9", -2147483648LL, 0},
                      OutOfRangeCase{"-1e40", -2147483648LL, 0}, OutOfRangeCase{"2147483647", 2147483647, 255},
                      OutOfRangeCase{"-2147483648", -2147483648LL, 0}, OutOfRangeCase{"200", 200, 200},
                      OutOfRangeCase{"256.0", 256, 255}, OutOfRangeCase{"-1", -1, 0}));

TEST(JsonRecord, FloatsBeyondAFloatsRangeSaturate) {
  // 1e300 fits a double but not a float, whose largest value is about 3.4e38; a plain conversion
  // could not hold it. The exact comparison also rules out infinity.
  EXPECT_EQ(readRecord<Outer>(R"({"delay": 1e300})").value.delay, std::numeric_limits<float>::max());
  EXPECT_EQ(readRecord<Outer>(R"({"delay": -1e300})").value.delay, std::numeric_limits<float>::lowest());
  EXPECT_FLOAT_EQ(readRecord<Outer>(R"({"delay": 3000000000})").value.delay, 3e9f);
}

TEST(JsonVec, NumbersBeyondAFloatsRangeSaturate) {
  glm::vec4 v{0.0f};
  // Each component is limited by itself: the two that are out of range do not disturb 3e9 and 0.5
  // beside them.
  ASSERT_TRUE(readVec(Json::parse("[1e40, -1e300, 3e9, 0.5]"), v));
  EXPECT_EQ(v.x, std::numeric_limits<float>::max());
  EXPECT_EQ(v.y, std::numeric_limits<float>::lowest());
  EXPECT_FLOAT_EQ(v.z, 3e9f);
  EXPECT_FLOAT_EQ(v.w, 0.5f);
}

TEST(JsonRecord, WritesWhatItReads) {
  Outer o;
  o.count = 4;
  o.houses.push_back({2, {"w"}});
  const Json j = writeRecord(o);
  // Takes JSON that is already parsed, so it gives the record directly, without the ok and error
  // that readRecord needs for text.
  auto back = readRecordFrom<Outer>(j);
  EXPECT_EQ(back.count, 4);
  ASSERT_EQ(back.houses.size(), 1u);
  EXPECT_EQ(back.houses[0].walls[0], "w");
}

}  // namespace
