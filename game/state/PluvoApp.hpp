#pragma once
// The publisher kit's entry point at process start and the app's kit constants.

namespace game {

class PluvoApp {
 public:
  // Starts the kit with this game's settings. The process calls it once, after the runtime
  // exists and before the first scene loads.
  static void init();

  static inline bool notificationsEnabled = true;
  static constexpr const char* AD_INTERSTITIAL_WALL_COMPLETED = "ad_interstitial_wall_completed";
  static constexpr const char* AD_INTERSTITIAL_LEVEL_COMPLETED = "ad_interstitial_level_completed";
  static constexpr const char* AD_VIDEO_SKIP_WALL = "ad_rewarded_skip_wall";
  static constexpr const char* PROMO_KEY_IOS = "undefined";
};

}  // namespace game
