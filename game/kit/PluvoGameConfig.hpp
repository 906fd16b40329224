#pragma once
// The game's tuning values. The record is the "game_settings" member of the publisher kit's
// configuration document, so a downloaded configuration replaces these built-in defaults.
// Game code reads them through PluvoConfigAccess, which clamps every value; only the two
// catalogue texts are read directly.
//
// COATWORK_TUNING_VALUES is the one table of them, in the record's order: a field's name is
// its JSON key. PLAIN rows are read as they are (field, type, default); CLAMPED rows also give
// the inclusive range that their getter in PluvoConfigAccess clamps to, and the getter's name.
// The record, its JSON description, the getters and the configuration check
// (tools/config) are all made from it.

#include <cstdint>
#include <string>

#include "game/kit/FirstLevelHouse.hpp"

// clang-format off
#define COATWORK_TUNING_VALUES(PLAIN, CLAMPED)                                                                        \
  PLAIN(  none,                           std::int32_t, -1)                                                            \
  CLAMPED(rate_us_after_level,            std::int32_t, 2,     0,    100,    GetRateUsAfterLevel)                      \
  CLAMPED(skip_wall_button_appear_delay,  float,        20.0f, 0.0f, 100.0f, GetSkipWallButtonAppearDelay)  /* s */    \
  CLAMPED(roller_type,                    std::int32_t, 1,     1,    4,      GetRollerType)                            \
  CLAMPED(chance_for_third_wall,          std::int32_t, 40,    0,    100,    GetChanceForThirdWall)         /* % */    \
  CLAMPED(chance_for_fourth_wall,         std::int32_t, 10,    0,    100,    GetChanceForFourthWall)        /* % */    \
  CLAMPED(sound_enabled,                  std::int32_t, 1,     0,    1,      GetSoundEnabled)                          \
  PLAIN(  levels_from_launchcer,          std::string,  firstLevelCatalogueText())  /* level 1's house */          \
  PLAIN(  banned_walls,                   std::string,  "{\"banned_walls\":[]}")                                       \
  CLAMPED(interstitial_show_min_level,    std::int32_t, 3,     1,    100,    GetInterstitial_show_min_level)           \
  CLAMPED(android_rate_popup_close_delay, float,        2.0f,  0.0f, 10.0f,  GetAndroidRatePopupCloseDelay) /* s */    \
  CLAMPED(max_level_height_for_beginners, std::int32_t, 9,     4,    12,     GetMaxLevelHeightForBeginners) /* tiles */\
  CLAMPED(max_level_height,               std::int32_t, 12,    4,    12,     GetMaxLevelHeight)             /* tiles */\
  CLAMPED(beginner_level_threshold,       std::int32_t, 15,    5,    50,     GetBeginnerLevelThreshold)     /* level */
// clang-format on

namespace game {

struct PluvoGameConfig {
#define COATWORK_TUNING_FIELD(field, type, ...) type field = __VA_ARGS__;
#define COATWORK_TUNING_CLAMPED_FIELD(field, type, fallback, lower, upper, getter) type field = fallback;
  COATWORK_TUNING_VALUES(COATWORK_TUNING_FIELD, COATWORK_TUNING_CLAMPED_FIELD)
#undef COATWORK_TUNING_FIELD
#undef COATWORK_TUNING_CLAMPED_FIELD

  template <class V>
  static void describe(V& v) {
#define COATWORK_TUNING_KEY(field, ...) v(#field, &PluvoGameConfig::field);
    COATWORK_TUNING_VALUES(COATWORK_TUNING_KEY, COATWORK_TUNING_KEY)
#undef COATWORK_TUNING_KEY
  }
};

}  // namespace game
