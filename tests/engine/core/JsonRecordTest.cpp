#include <gtest/gtest.h>

#include "engine/core/Json.hpp"

using namespace engine;

namespace {

struct Inner {
  int level = 0;
  std::vector<std::string> walls;
  template <class V>
  static void describe(V& v) {
    v("level", &Inner::level);
    v("walls", &Inner::walls);
  }
};

struct Outer {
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
  auto r = readRecord<Outer>(R"({"count": "seven", "delay": 2, "flag": 1, "houses": [{"level": 3, "walls": ["a", 4, "b"]}, 5]})");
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
  for (const char* text : {"", "{", "[1,2]", "nonsense", "{\"count\": }"}) {
    auto r = readRecord<Outer>(text);
    EXPECT_FALSE(r.ok) << text;
    EXPECT_FALSE(r.error.empty()) << text;
    EXPECT_EQ(r.value.count, -1);
  }
}

TEST(JsonRecord, IntegersOutOfRangeOrFractionalKeepTheDefault) {
  EXPECT_EQ(readRecord<Outer>(R"({"count": 3.0})").value.count, 3);
  EXPECT_EQ(readRecord<Outer>(R"({"count": 3.5})").value.count, -1);
  EXPECT_EQ(readRecord<Outer>(R"({"count": 99999999999})").value.count, -1);
}

TEST(JsonRecord, WritesWhatItReads) {
  Outer o;
  o.count = 4;
  o.houses.push_back({2, {"w"}});
  const Json j = writeRecord(o);
  auto back = readRecordFrom<Outer>(j);
  EXPECT_EQ(back.count, 4);
  ASSERT_EQ(back.houses.size(), 1u);
  EXPECT_EQ(back.houses[0].walls[0], "w");
}

}  // namespace
