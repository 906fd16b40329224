// Which templates of a folder generated houses draw: all but the last five of its listing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/puzzle/HouseDraws.hpp"

namespace game {
namespace {

// Checks which names HouseDraws::drawn keeps of a folder listing and how describe turns names into
// text. The numbered helper supplies inputs and expected lists, both ends included.
std::vector<std::string> numbered(int from, int to) {
  std::vector<std::string> out;
  for (int n = from; n <= to; ++n) out.push_back(std::to_string(n));
  return out;
}

TEST(HouseDraws, AllButTheLastFiveOfTheListing) {
  EXPECT_EQ(HouseDraws::drawn(numbered(1, 12)), numbered(1, 7));
  EXPECT_EQ(HouseDraws::drawn(numbered(1, 13)), numbered(1, 8)) << "a thirteenth template makes the eighth drawable";
  EXPECT_EQ(HouseDraws::drawn(numbered(1, 6)), numbered(1, 1));
  // Five names or fewer leave nothing, so the count must not wrap below zero for the empty
  // listing.
  EXPECT_TRUE(HouseDraws::drawn(numbered(1, 5)).empty());
  EXPECT_TRUE(HouseDraws::drawn({}).empty());
  EXPECT_EQ(HouseDraws::drawn({"b", "a", "c", "d", "e", "f", "g"}), (std::vector<std::string>{"b", "a"}))
      << "in the listing's order";
}

TEST(HouseDraws, DescribesARunOfNumbersAsARange) {
  struct Case {
    std::vector<std::string> names;
    const char* text;
  };
  // Only a rising run of plain numbers becomes a range: a gap, a falling order or a leading zero
  // keeps the names listed one by one.
  for (const Case& c : std::vector<Case>{
           {numbered(1, 7), "1-7"},
           {numbered(8, 10), "8-10"},
           {{"1"}, "1"},
           {{"1", "3"}, "1, 3"},
           {{"2", "1"}, "2, 1"},
           {{"07", "08"}, "07, 08"},
           {{"a", "b"}, "a, b"},
           {{}, "none"},
       })
    EXPECT_EQ(HouseDraws::describe(c.names), c.text);
}

}  // namespace
}  // namespace game
