#pragma once
// The game's tuning values. The record is the "game_settings" member of the publisher kit's
// configuration document, so a downloaded configuration replaces these built-in defaults.
// Game code reads them through PluvoConfigAccess, which clamps every value; only the two
// catalogue texts are read directly.

#include <cstdint>
#include <string>

namespace game {

struct PluvoGameConfig {
  std::int32_t none = -1;
  std::int32_t rate_us_after_level = 2;
  float skip_wall_button_appear_delay = 20.0f;
  std::int32_t roller_type = 1;
  std::int32_t chance_for_third_wall = 40;
  std::int32_t chance_for_fourth_wall = 10;
  std::int32_t sound_enabled = 1;
  std::string levels_from_launchcer =
      "{\"houses\":[{\"level\":1,\"walls\":[\"Walls/4x4/1\",\"Walls/4x5/12\",\"Walls/4x4/filled/1\",\"Walls/4x5/filled/"
      "2\"]}]}";
  std::string banned_walls = "{\"banned_walls\":[]}";
  std::int32_t interstitial_show_min_level = 3;
  float android_rate_popup_close_delay = 2.0f;
  std::int32_t max_level_height_for_beginners = 9;
  std::int32_t max_level_height = 12;
  std::int32_t beginner_level_threshold = 15;

  template <class V>
  static void describe(V& v) {
    v("none", &PluvoGameConfig::none);
    v("rate_us_after_level", &PluvoGameConfig::rate_us_after_level);
    v("skip_wall_button_appear_delay", &PluvoGameConfig::skip_wall_button_appear_delay);
    v("roller_type", &PluvoGameConfig::roller_type);
    v("chance_for_third_wall", &PluvoGameConfig::chance_for_third_wall);
    v("chance_for_fourth_wall", &PluvoGameConfig::chance_for_fourth_wall);
    v("sound_enabled", &PluvoGameConfig::sound_enabled);
    v("levels_from_launchcer", &PluvoGameConfig::levels_from_launchcer);
    v("banned_walls", &PluvoGameConfig::banned_walls);
    v("interstitial_show_min_level", &PluvoGameConfig::interstitial_show_min_level);
    v("android_rate_popup_close_delay", &PluvoGameConfig::android_rate_popup_close_delay);
    v("max_level_height_for_beginners", &PluvoGameConfig::max_level_height_for_beginners);
    v("max_level_height", &PluvoGameConfig::max_level_height);
    v("beginner_level_threshold", &PluvoGameConfig::beginner_level_threshold);
  }
};

}  // namespace game
