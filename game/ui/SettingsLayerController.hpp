#pragma once
// The settings popup: the sound button (its ToggleButtonHelper shows the stored sound
// setting, active = on), the consent button (revokes the advertising consent through the
// publisher kit; the popup shows no reaction) and a vibration button that is never shown
// (the game has no vibration: opening the popup or pressing it hides it).
//
// The level flow activates the popup and then calls animateOnEnter; its back button is bound
// to the level flow, which closes it.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Button;
}

namespace game {

class SettingsLayerController : public engine::Component {
 public:
  SettingsLayerController();

  engine::Ref<engine::Button> gdprButton;
  engine::Ref<engine::Button> soundButton;  // its object carries a ToggleButtonHelper
  engine::Ref<engine::Button> vibrationButton;

  // The exit popup's entrance, which this popup's entrance stops.
  static constexpr int exitEntranceTweenId = 222665;

  // Refreshes the sound and vibration buttons and stops the exit popup's entrance (without
  // completing it).
  void animateOnEnter();
  void refreshSoundButton();
  void refreshVibrationButton();
  // Flips the stored sound setting through the sound player, then shows the new face.
  void didSelectSoundButton();
  void didSelectVibrationButton();
  void didSelectGdprButton();
};

}  // namespace game
