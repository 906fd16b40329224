// The balance label counts up when coins are added and drops at once when they are paid out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rewards/CoinCountUp.hpp"

using game::CoinCountUp;

namespace {

TEST(CoinCountUp, AddedCoinsCountUpOverSixTenthsOfASecond) {
  CoinCountUp c;
  c.follow(1.00f, 0.0f);
  EXPECT_EQ(c.text(), "1.00") << "the first balance is shown as it is";
  EXPECT_FALSE(c.counting());

  std::vector<std::string> seen;
  c.follow(1.08f, 0.0f);
  seen.push_back(c.text());
  for (int f = 0; f < 36; ++f) {  // 0.6 s at 60 frames a second
    c.follow(1.08f, 1.0f / 60.0f);
    if (seen.back() != c.text()) seen.push_back(c.text());
  }
  EXPECT_EQ(seen.front(), "1.00") << "the count starts from what was shown";
  EXPECT_EQ(seen.back(), "1.08");
  EXPECT_FALSE(c.counting());
  EXPECT_GE(seen.size(), 5u) << "shown cent by cent on the way, not at once";
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i - 1], seen[i]) << "only upwards";
}

TEST(CoinCountUp, HalfWayItShowsMoreThanHalfEasedOutAndAPayOutDropsAtOnce) {
  CoinCountUp c;
  c.follow(0.0f, 0.0f);
  c.follow(1.00f, 0.3f);  // half of 0.6 s: out cubic is at 87.5 %
  EXPECT_EQ(c.text(), "0.87");
  c.follow(2.00f, 0.0f);  // more added while counting: on from what is shown
  EXPECT_EQ(c.text(), "0.87");
  c.follow(2.00f, 0.6f);
  EXPECT_EQ(c.text(), "2.00");
  c.follow(0.0f, 1.0f / 60.0f);
  EXPECT_EQ(c.text(), "0.00") << "a pay-out shows at once";
  EXPECT_FALSE(c.counting());
}

}  // namespace
