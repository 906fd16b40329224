// The coin balance: money with two decimals kept at whole cents, the starting gift once per
// installation, the label, and values stored before the balance was kept at the cent.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "../ads/AdsWorld.hpp"
#include "engine/ui/Text.hpp"
#include "game/rewards/CoinRounding.hpp"
#include "game/rewards/coin_manager.hpp"

using game::coin_manager;
using game::CoinRounding;

namespace {

struct FormatCase {
  float amount;
  const char* shown;
};

class CoinFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CoinFormat, TwoDecimalsAtTheCent) { EXPECT_EQ(CoinRounding::format(GetParam().amount), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(Cases, CoinFormat,
                         ::testing::Values(FormatCase{0.0f, "0.00"}, FormatCase{5.0f, "5.00"},
                                           FormatCase{1.04f, "1.04"}, FormatCase{29.99f, "29.99"},
                                           FormatCase{30.0f, "30.00"}, FormatCase{0.125f, "0.13"},
                                           FormatCase{-0.125f, "-0.13"}, FormatCase{-0.5f, "-0.50"},
                                           FormatCase{1234.5f, "1234.50"}, FormatCase{29.994f, "29.99"},
                                           FormatCase{29.995f, "30.00"}, FormatCase{NAN, "0.00"},
                                           FormatCase{INFINITY, "0.00"}));

TEST(CoinRounding, ThePayOutThresholdIsComparedAtTheCentAsTheLabelShowsIt) {
  EXPECT_TRUE(CoinRounding::atLeast(30.0f, 30.0f));
  EXPECT_FALSE(CoinRounding::atLeast(29.99f, 30.0f));
  EXPECT_TRUE(CoinRounding::atLeast(30.01f, 30.0f));
  // A hair under 30 shows as 30.00, and is 30.00 for the pay-out too.
  EXPECT_TRUE(CoinRounding::atLeast(29.995f, 30.0f));
  EXPECT_TRUE(CoinRounding::atLeast(std::nextafter(30.0f, 0.0f), 30.0f));
  EXPECT_FALSE(CoinRounding::atLeast(29.994f, 30.0f));
}

TEST(CoinRounding, RewardsSummedAtTheCentMakeExactlyThirty) {
  // The fault this mends: summed as plain floats, 375 double rewards of 0.08 show 30.00 but
  // stay below 30 (and 750 rewards of 0.04 end a hair above it).
  float plain = 0.0f;
  for (int i = 0; i < 375; ++i) plain += 0.08f;
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.2f", static_cast<double>(plain));
  ASSERT_STREQ(shown, "30.00");
  ASSERT_LT(plain, 30.0f);

  for (const auto& [times, reward] : {std::pair{750, 0.04f}, std::pair{375, 0.08f}}) {
    float balance = 0.0f;
    for (int i = 0; i < times; ++i) balance = CoinRounding::add(balance, reward);
    EXPECT_EQ(CoinRounding::toCents(balance), 3000) << times << " x " << reward;
    EXPECT_EQ(balance, 30.0f);
    EXPECT_EQ(CoinRounding::format(balance), "30.00");
    EXPECT_TRUE(CoinRounding::atLeast(balance, 30.0f));
    // One reward short is refused.
    EXPECT_FALSE(CoinRounding::atLeast(CoinRounding::add(balance, -reward), 30.0f));
  }
}

class CoinManager : public adstest::AdsWorld {
 protected:
  void SetUp() override {
    AdsWorld::SetUp();
    coin_manager::coin = 0.0f;  // a new process
  }
  // A screen that shows the balance; its label after a frame.
  std::string wakeLabel() {
    engine::GameObject* o = engine::GameObject::create("Coins");
    auto* text = o->addComponent<engine::Text>();
    auto* coins = o->addComponent<coin_manager>();
    coins->Cointxt = text;
    rt.step();
    return text->text;
  }
  // The next run of the game: the balance in memory starts from nothing again.
  void restart() {
    engine::SceneManager::get().reset();
    coin_manager::coin = 0.0f;
  }
};

TEST_F(CoinManager, TheStartingGiftComesOncePerInstallation) {
  EXPECT_EQ(wakeLabel(), "5.00");
  EXPECT_TRUE(engine::Prefs::hasKey("Coin"));
  EXPECT_FLOAT_EQ(engine::Prefs::getFloat("Coin"), 5.0f);
  EXPECT_EQ(wakeLabel(), "5.00") << "a second screen in the same run";
  restart();
  EXPECT_EQ(wakeLabel(), "5.00") << "the next run reads the stored balance";
  EXPECT_FLOAT_EQ(engine::Prefs::getFloat("Coin"), 5.0f);
}

// Frames of a count-up of the label, at the tests' 60 frames a second.
constexpr int countFrames = static_cast<int>(game::CoinCountUp::countSeconds * 60.0f) + 2;

TEST_F(CoinManager, TheLabelFollowsEveryChangeAndEveryChangeIsStored) {
  EXPECT_EQ(wakeLabel(), "5.00");
  engine::Text* label = engine::SceneManager::get().findByName("Coins")->getComponent<engine::Text>();
  coin_manager::addCoins(0.04f);
  EXPECT_FLOAT_EQ(engine::Prefs::getFloat("Coin"), 5.04f);
  rt.step();
  EXPECT_LT(label->text, "5.04") << "added coins count up";
  rt.step(countFrames);
  EXPECT_EQ(label->text, "5.04");
  coin_manager::addCoins(0.08f);
  rt.step(countFrames);
  EXPECT_EQ(label->text, "5.12");
  coin_manager::setCoins(0.0f);
  rt.step();
  EXPECT_EQ(label->text, "0.00");
  EXPECT_EQ(engine::Prefs::getFloat("Coin", -1.0f), 0.0f);
}

TEST_F(CoinManager, SevenHundredFiftyAdditionsOfFourCentsShowAndAreThirty) {
  engine::Prefs::setFloat("Coin", 0.0f);
  EXPECT_EQ(wakeLabel(), "0.00");
  for (int i = 0; i < 750; ++i) coin_manager::addCoins(0.04f);
  restart();
  EXPECT_EQ(wakeLabel(), "30.00");
  EXPECT_EQ(coin_manager::coin, 30.0f);
}

TEST_F(CoinManager, ABalanceStoredOffTheCentIsReadAtTheCent) {
  float plain = 0.0f;
  for (int i = 0; i < 375; ++i) plain += 0.08f;
  engine::Prefs::setFloat("Coin", plain);  // as a build that summed plain floats left it
  EXPECT_EQ(wakeLabel(), "30.00");
  EXPECT_EQ(coin_manager::coin, 30.0f) << "and it is 30.00 for the pay-out";
}

TEST_F(CoinManager, AStoredBalanceThatIsNotAFloatReadsAsZeroWithALogLineAndStays) {
  engine::Prefs::setString("Coin", "lots");
  EXPECT_EQ(wakeLabel(), "0.00");
  EXPECT_TRUE(log.contains("the stored balance \"Coin\" is not a finite float"));
  EXPECT_EQ(engine::Prefs::getString("Coin"), "lots") << "nothing is overwritten by reading";
}

}  // namespace
