#pragma once
// The sound button of the settings and pause popups: both show and flip one stored setting
// ("sound_enabled", through the sound player) on the button's two faces (a ToggleButtonHelper
// on its object).

namespace engine {
class Button;
}

namespace game::SoundButton {

// Shows the stored setting on the button's faces. `popup` names the popup in the warning
// logged when the button has no ToggleButtonHelper.
void show(engine::Button* button, const char* popup);
// Flips the stored setting and shows it. `popup` names the popup in the warning logged when
// there is no sound player (the setting then stays as it is).
void flip(engine::Button* button, const char* popup);

}  // namespace game::SoundButton
