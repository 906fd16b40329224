/*
 * Reads tuning values from the kit's current game record and forces each into a fixed range before
 * the game uses it. Whole numbers go through std::clamp directly, while the float delays go
 * through clampf, which also handles NaN. No getter keeps state, so two calls can differ if the
 * record changes between them.
 */
#include "game/state/PluvoConfigAccess.hpp"

#include <algorithm>
#include <cmath>

#include "game/kit/Pluvo.hpp"

namespace game {
namespace {
const PluvoGameConfig& cfg() { return Pluvo::gameConfig(); }
// NaN from a document cannot be clamped by comparisons; it takes the lower bound.
float clampf(float v, float lo, float hi) { return std::isnan(v) ? lo : std::clamp(v, lo, hi); }
}  // namespace

std::int32_t PluvoConfigAccess::GetRateUsAfterLevel() { return std::clamp(cfg().rate_us_after_level, 0, 100); }
float PluvoConfigAccess::GetSkipWallButtonAppearDelay() {
  return clampf(cfg().skip_wall_button_appear_delay, 0.0f, 100.0f);
}
// A stored 0 becomes 1 and a stored 9 becomes 4. Var::getCurrentCharacterType switches on this
// result, so widening the range needs a new case there.
std::int32_t PluvoConfigAccess::GetRollerType() { return std::clamp(cfg().roller_type, 1, 4); }
std::int32_t PluvoConfigAccess::GetChanceForThirdWall() { return std::clamp(cfg().chance_for_third_wall, 0, 100); }
std::int32_t PluvoConfigAccess::GetChanceForFourthWall() { return std::clamp(cfg().chance_for_fourth_wall, 0, 100); }
std::int32_t PluvoConfigAccess::GetSoundEnabled() { return std::clamp(cfg().sound_enabled, 0, 1); }
std::int32_t PluvoConfigAccess::GetInterstitial_show_min_level() {
  return std::clamp(cfg().interstitial_show_min_level, 1, 100);
}
// AndroidRateController::animate uses this as the wait before the close button appears; 10 s is
// the longest it can be.
float PluvoConfigAccess::GetAndroidRatePopupCloseDelay() {
  return clampf(cfg().android_rate_popup_close_delay, 0.0f, 10.0f);
}
std::int32_t PluvoConfigAccess::GetMaxLevelHeightForBeginners() {
  return std::clamp(cfg().max_level_height_for_beginners, 4, 12);
}
std::int32_t PluvoConfigAccess::GetMaxLevelHeight() { return std::clamp(cfg().max_level_height, 4, 12); }
std::int32_t PluvoConfigAccess::GetBeginnerLevelThreshold() {
  return std::clamp(cfg().beginner_level_threshold, 5, 50);
}

}  // namespace game
