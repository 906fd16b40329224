#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"
#include "game/kit/Pluvo.hpp"
#include "game/state/PluvoConfigAccess.hpp"
#include "support/TestRuntime.hpp"

using namespace game;
using A = PluvoConfigAccess;

namespace {

class ConfigTest : public ::testing::Test {
 protected:
  void TearDown() override { Pluvo::resetRemoteConfig(); }
  void load(const char* document) {
    auto r = engine::readRecord<RemoteConfig>(document);
    ASSERT_TRUE(r.ok) << r.error;
    Pluvo::setRemoteConfig(r.value);
  }
};

TEST_F(ConfigTest, DefaultsBeforeTheKitStarts) {
  EXPECT_EQ(A::GetRateUsAfterLevel(), 2);
  EXPECT_FLOAT_EQ(A::GetSkipWallButtonAppearDelay(), 20.0f);
  EXPECT_EQ(A::GetRollerType(), 1);
  EXPECT_EQ(A::GetChanceForThirdWall(), 40);
  EXPECT_EQ(A::GetChanceForFourthWall(), 10);
  EXPECT_EQ(A::GetSoundEnabled(), 1);
  EXPECT_EQ(A::GetInterstitial_show_min_level(), 3);
  EXPECT_FLOAT_EQ(A::GetAndroidRatePopupCloseDelay(), 2.0f);
  EXPECT_EQ(A::GetMaxLevelHeightForBeginners(), 9);
  EXPECT_EQ(A::GetMaxLevelHeight(), 12);
  EXPECT_EQ(A::GetBeginnerLevelThreshold(), 15);
  EXPECT_EQ(Pluvo::gameConfig().none, -1);
  EXPECT_EQ(Pluvo::gameConfig().banned_walls, "{\"banned_walls\":[]}");
}

struct ClampCase {
  const char* document;
  std::function<double()> getter;
  double expected;
};

class Clamps : public ConfigTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(Clamps, ValuesOutsideTheirRangeTakeTheNearestBound) {
  load(GetParam().document);
  EXPECT_DOUBLE_EQ(GetParam().getter(), GetParam().expected) << GetParam().document;
}

#define G(f) [] { return static_cast<double>(A::f()); }
INSTANTIATE_TEST_SUITE_P(
    Table, Clamps,
    ::testing::Values(ClampCase{R"({"game_settings":{"roller_type":0}})", G(GetRollerType), 1},
                      ClampCase{R"({"game_settings":{"roller_type":5}})", G(GetRollerType), 4},
                      ClampCase{R"({"game_settings":{"skip_wall_button_appear_delay":-5}})", G(GetSkipWallButtonAppearDelay), 0},
                      ClampCase{R"({"game_settings":{"skip_wall_button_appear_delay":250}})", G(GetSkipWallButtonAppearDelay), 100},
                      ClampCase{R"({"game_settings":{"android_rate_popup_close_delay":30}})", G(GetAndroidRatePopupCloseDelay), 10},
                      ClampCase{R"({"game_settings":{"interstitial_show_min_level":0}})", G(GetInterstitial_show_min_level), 1},
                      ClampCase{R"({"game_settings":{"beginner_level_threshold":2}})", G(GetBeginnerLevelThreshold), 5},
                      ClampCase{R"({"game_settings":{"beginner_level_threshold":80}})", G(GetBeginnerLevelThreshold), 50},
                      ClampCase{R"({"game_settings":{"max_level_height":20}})", G(GetMaxLevelHeight), 12},
                      ClampCase{R"({"game_settings":{"max_level_height_for_beginners":1}})", G(GetMaxLevelHeightForBeginners), 4},
                      ClampCase{R"({"game_settings":{"chance_for_third_wall":101}})", G(GetChanceForThirdWall), 100},
                      ClampCase{R"({"game_settings":{"chance_for_fourth_wall":-1}})", G(GetChanceForFourthWall), 0},
                      ClampCase{R"({"game_settings":{"sound_enabled":7}})", G(GetSoundEnabled), 1},
                      ClampCase{R"({"game_settings":{"rate_us_after_level":-4}})", G(GetRateUsAfterLevel), 0},
                      ClampCase{R"({"game_settings":{"rate_us_after_level":"ten"}})", G(GetRateUsAfterLevel), 2}));
#undef G

TEST_F(ConfigTest, PartialDocumentsFallBackToTheBuiltInDefaultsOnly) {
  load(R"({"game_settings":{"roller_type":2, "max_level_height":8}})");
  EXPECT_EQ(A::GetRollerType(), 2);
  EXPECT_EQ(A::GetMaxLevelHeight(), 8);
  EXPECT_EQ(A::GetChanceForThirdWall(), 40);
  // A later document without game_settings replaces the whole record with the defaults.
  load(R"({"runtime":{"segment":3}})");
  EXPECT_EQ(A::GetRollerType(), 1);
  EXPECT_EQ(A::GetMaxLevelHeight(), 12);
}

}  // namespace
