/*
 * Loads JSON documents into the shared remote config and checks what the PluvoConfigAccess getters
 * return: the built-in default when a key is absent or holds text instead of a number, the value
 * itself inside its range, and the nearest bound outside it. The fixture's load parses a document
 * and hands the record to Pluvo, whose static state the getters read, so a load has to come before
 * the getter calls it is meant to affect. That state is reset after each test, which keeps the
 * tests independent of their order. One table picks out single cases, while another gives the
 * bounds of eleven getters and is also compared with the ranges that PluvoConfigAccess publishes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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
  // The record is set through a static call and outlives the fixture object, so without this reset
  // the defaults test could see values left by an earlier one.
  void TearDown() override { Pluvo::resetRemoteConfig(); }
  // Replaces the whole current record. A failed ASSERT returns from load only, so the calling test
  // then goes on with the record that was set before.
  void load(const char* document) {
    auto r = engine::readRecord<RemoteConfig>(document);
    ASSERT_TRUE(r.ok) << r.error;
    Pluvo::setRemoteConfig(r.value);
  }
};

// Loads nothing, so it depends on the reset in TearDown when other tests have run first in the
// same process.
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
  // The last three fields are read straight from the record, with no clamping getter between. The
  // two strings are compared as whole text, so even a changed space in a default fails here.
  EXPECT_EQ(Pluvo::gameConfig().none, -1);
  EXPECT_EQ(Pluvo::gameConfig().banned_walls, "{\"banned_walls\":[]}");
  EXPECT_EQ(
      Pluvo::gameConfig().levels_from_launchcer,
      R"({"houses":[{"level":1,"walls":["Walls/4x4/1","Walls/4x5/12","Walls/4x4/filled/1","Walls/4x5/filled/2"]}]})");
}

// The keys of a record's description, in its order.
struct DescribedKeys {
  std::vector<std::string> seen;
  // F is deduced from the member pointer, so one operator takes the integer, float and string
  // fields alike. The pointer itself is not needed, only the key.
  template <class F>
  void operator()(const char* key, F PluvoGameConfig::*) {
    seen.push_back(key);
  }
};

// The record's JSON keys are its fields' names, in their order.
TEST_F(ConfigTest, TheRecordDescribesEveryKeyInItsOrder) {
  DescribedKeys keys;
  // The keys are read back from this same object, so describe has to call the visitor it is given
  // and not a copy of it.
  PluvoGameConfig::describe(keys);
  // Comparing whole vectors catches a missing, extra or swapped key. The fourteen entries are the
  // eleven with a clamping getter plus none, levels_from_launchcer and banned_walls.
  const std::vector<std::string> expected = {"none",
                                             "rate_us_after_level",
                                             "skip_wall_button_appear_delay",
                                             "roller_type",
                                             "chance_for_third_wall",
                                             "chance_for_fourth_wall",
                                             "sound_enabled",
                                             "levels_from_launchcer",
                                             "banned_walls",
                                             "interstitial_show_min_level",
                                             "android_rate_popup_close_delay",
                                             "max_level_height_for_beginners",
                                             "max_level_height",
                                             "beginner_level_threshold"};
  EXPECT_EQ(keys.seen, expected);
}

struct ClampCase {
  const char* document;
  // Returns double so that integer and float getters fit in one table.
  std::function<double()> getter;
  double expected;
};

// ConfigTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Clamps : public ConfigTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(Clamps, ValuesOutsideTheirRangeTakeTheNearestBound) {
  load(GetParam().document);
  EXPECT_DOUBLE_EQ(GetParam().getter(), GetParam().expected) << GetParam().document;
}

// Wraps a getter in a lambda without captures and widens its result to double. It exists for this
// table only and is undefined right after it.
#define G(f) [] { return static_cast<double>(A::f()); }
INSTANTIATE_TEST_SUITE_P(
    Table, Clamps,
    ::testing::Values(
        ClampCase{R"({"game_settings":{"roller_type":0}})", G(GetRollerType), 1},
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

// Every getter at both of its bounds and just beyond each, and with numbers far beyond the
// field's own range spelled as integers and as floats. The bounds are the tuning values' fixed
// ranges, typed here from the game's design.
struct Bound {
  const char* field;
  std::function<double()> getter;
  double lo;
  double hi;
  // Chooses both the size of the step past a bound and the way the number is spelled in the JSON.
  bool isFloat;
};

// The order matters: entries are matched by index with clampedValues(), so a new getter needs the
// same position in both.
std::vector<Bound> bounds() {
  return {
      {"rate_us_after_level", [] { return double(A::GetRateUsAfterLevel()); }, 0, 100, false},
      {"skip_wall_button_appear_delay", [] { return double(A::GetSkipWallButtonAppearDelay()); }, 0, 100, true},
      {"roller_type", [] { return double(A::GetRollerType()); }, 1, 4, false},
      {"chance_for_third_wall", [] { return double(A::GetChanceForThirdWall()); }, 0, 100, false},
      {"chance_for_fourth_wall", [] { return double(A::GetChanceForFourthWall()); }, 0, 100, false},
      {"sound_enabled", [] { return double(A::GetSoundEnabled()); }, 0, 1, false},
      {"interstitial_show_min_level", [] { return double(A::GetInterstitial_show_min_level()); }, 1, 100, false},
      {"android_rate_popup_close_delay", [] { return double(A::GetAndroidRatePopupCloseDelay()); }, 0, 10, true},
      {"max_level_height_for_beginners", [] { return double(A::GetMaxLevelHeightForBeginners()); }, 4, 12, false},
      {"max_level_height", [] { return double(A::GetMaxLevelHeight()); }, 4, 12, false},
      {"beginner_level_threshold", [] { return double(A::GetBeginnerLevelThreshold()); }, 5, 50, false},
  };
}

TEST_F(ConfigTest, EveryGetterHoldsItsBoundsAndClampsJustBeyondThem) {
  // The sizes are asserted first because the loop below indexes both tables with one counter and
  // would run past the end of the shorter one.
  ASSERT_EQ(bounds().size(), 11u);
  // The ranges that the configuration check and the fuzzer read are these too.
  ASSERT_EQ(A::clampedValues().size(), bounds().size());
  for (std::size_t i = 0; i < bounds().size(); ++i) {
    EXPECT_STREQ(A::clampedValues()[i].key, bounds()[i].field);
    EXPECT_EQ(A::clampedValues()[i].lower, bounds()[i].lo) << bounds()[i].field;
    EXPECT_EQ(A::clampedValues()[i].upper, bounds()[i].hi) << bounds()[i].field;
  }
  for (const Bound& b : bounds()) {
    // A quarter is exact in binary and in the six decimals that std::to_string writes, so a delay
    // survives the trip through text and can be compared exactly.
    const double step = b.isFloat ? 0.25 : 1.0;
    // Integer fields are written as integers, delays as decimals.
    const auto num = [&](double v) {
      // Without the cast an integer field would be written as 5.000000 instead of 5.
      return b.isFloat ? std::to_string(v) : std::to_string(static_cast<long long>(v));
    };
    // Pairs of the text to load and the value expected back. For roller_type, with bounds 1 and 4,
    // the first six are 0 to 1, 1 to 1, 2 to 2, 3 to 3, 4 to 4 and 5 to 4. A range has to be at
    // least one step wide, as sound_enabled with 0 and 1 just is.
    const std::pair<std::string, double> cases[] = {
        {num(b.lo - step), b.lo},
        {num(b.lo), b.lo},
        {num(b.lo + step), b.lo + step},
        {num(b.hi - step), b.hi - step},
        {num(b.hi), b.hi},
        {num(b.hi + step), b.hi},
        // Far out of any 32-bit range, as integers and as floats: the nearest bound either way.
        {"3000000000", b.hi},
        {"3e9", b.hi},
        {"3000000000.0", b.hi},
        {"1e40", b.hi},
        {"-3000000000", b.lo},
        {"-3e9", b.lo},
        {"-1e40", b.lo},
    };
    for (const auto& [value, expected] : cases) {
      // Gives, for example, {"game_settings":{"roller_type":5}}.
      const std::string document = std::string(R"({"game_settings":{")") + b.field + "\":" + value + "}}";
      load(document.c_str());
      EXPECT_DOUBLE_EQ(b.getter(), expected) << document;
    }
  }
}

TEST_F(ConfigTest, PartialDocumentsFallBackToTheBuiltInDefaultsOnly) {
  // Two keys are given; the third getter checked below has none and so returns its default of 40.
  load(R"({"game_settings":{"roller_type":2, "max_level_height":8}})");
  EXPECT_EQ(A::GetRollerType(), 2);
  EXPECT_EQ(A::GetMaxLevelHeight(), 8);
  EXPECT_EQ(A::GetChanceForThirdWall(), 40);
  // A later document without game_settings replaces the whole record with the defaults.
  load(R"({"runtime":{"segment":3}})");
  // A merge with the earlier document would still give 2 and 8 here.
  EXPECT_EQ(A::GetRollerType(), 1);
  EXPECT_EQ(A::GetMaxLevelHeight(), 12);
}

}  // namespace
