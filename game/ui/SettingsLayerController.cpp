/*
 * Offers the popup's methods as named operations and keeps its buttons up to date. The sound
 * methods pass the work to the SoundButton functions, and both vibration methods end in hiding
 * that button.
 */
#include "game/ui/SettingsLayerController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "game/kit/Pluvo.hpp"
#include "game/ui/SoundButton.hpp"

namespace game {

SettingsLayerController::SettingsLayerController() {
  // Each operation captures this, so it must not run after the component is gone.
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
  // Found by id, as this class holds no reference to the exit popup.
  engine::Tween::killById(exitEntranceTweenId, false);
}

void SettingsLayerController::refreshSoundButton() { SoundButton::show(soundButton.get(), "settings popup"); }

void SettingsLayerController::refreshVibrationButton() {
  if (vibrationButton) vibrationButton->gameObject().setActive(false);
}

// flip() also redraws the face, so no refreshSoundButton() call follows.
void SettingsLayerController::didSelectSoundButton() { SoundButton::flip(soundButton.get(), "settings popup"); }

void SettingsLayerController::didSelectVibrationButton() { refreshVibrationButton(); }

void SettingsLayerController::didSelectGdprButton() { Pluvo::revokeGdprConsent(); }

}  // namespace game
