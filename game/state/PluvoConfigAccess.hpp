#pragma once
// The clamping getters of the tuning values. Each call reads the record that is current at
// that moment (nothing is cached) and clamps the field into its fixed range, so
// out-of-range values from the server never reach the game.

#include <cstdint>

namespace game {

class PluvoConfigAccess {
 public:
  static std::int32_t GetRateUsAfterLevel();             // [0, 100]
  static float GetSkipWallButtonAppearDelay();           // [0, 100] s
  static std::int32_t GetRollerType();                   // [1, 4]
  static std::int32_t GetChanceForThirdWall();           // [0, 100] %
  static std::int32_t GetChanceForFourthWall();          // [0, 100] %
  static std::int32_t GetSoundEnabled();                 // [0, 1]
  static std::int32_t GetInterstitial_show_min_level();  // [1, 100]
  static float GetAndroidRatePopupCloseDelay();          // [0, 10] s
  static std::int32_t GetMaxLevelHeightForBeginners();   // [4, 12]
  static std::int32_t GetMaxLevelHeight();               // [4, 12]
  static std::int32_t GetBeginnerLevelThreshold();       // [5, 50]
};

}  // namespace game
