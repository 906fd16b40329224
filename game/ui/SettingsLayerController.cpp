/*
 * Links the popup's buttons to the settings they stand for. The sound state is not kept here: each
 * refresh reads it from SoundSingleton, so the button's face follows the stored value. Presses and
 * the popup's opening go through the same refresh methods.
 */
#include "game/ui/SettingsLayerController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "game/kit/Pluvo.hpp"
#include "game/ui/SoundSingleton.hpp"
#include "game/ui/ToggleButtonHelper.hpp"

namespace game {

SettingsLayerController::SettingsLayerController() {
  defineOperation("animateOnEnter", [this] { animateOnEnter(); });
  defineOperation("refreshSoundButton", [this] { refreshSoundButton(); });
  defineOperation("refreshVibrationButton", [this] { refreshVibrationButton(); });
  defineOperation("didSelectSoundButton", [this] { didSelectSoundButton(); });
  defineOperation("didSelectVibrationButton", [this] { didSelectVibrationButton(); });
  defineOperation("didSelectGdprButton", [this] { didSelectGdprButton(); });
}

void SettingsLayerController::animateOnEnter() {
  refreshSoundButton();
  refreshVibrationButton();
  engine::Tween::killById(exitEntranceTweenId, false);
}

void SettingsLayerController::refreshSoundButton() {
  // An unset button is skipped quietly; only a button without its helper is logged.
  if (!soundButton) return;
  if (auto* face = soundButton->gameObject().getComponent<ToggleButtonHelper>())
    face->setActiveState(SoundSingleton::is_soundEnabled());
  else
    engine::Log::warning("ui", "settings popup: the sound button has no ToggleButtonHelper");
}

void SettingsLayerController::refreshVibrationButton() {
  if (vibrationButton) vibrationButton->gameObject().setActive(false);
}

void SettingsLayerController::didSelectSoundButton() {
  // Read first, because the new value is its opposite: with sound on, setSoundEnabled receives
  // false.
  const bool enabled = SoundSingleton::is_soundEnabled();
  if (SoundSingleton* sound = SoundSingleton::Instance())
    sound->setSoundEnabled(!enabled);
  else
    engine::Log::warning("ui", "settings popup: no sound player; the sound setting stays as it is");
  // Runs on both paths: without a sound player nothing was changed, and the face simply shows the
  // present setting again.
  refreshSoundButton();
}

void SettingsLayerController::didSelectVibrationButton() { refreshVibrationButton(); }

void SettingsLayerController::didSelectGdprButton() { Pluvo::revokeGdprConsent(); }

}  // namespace game
