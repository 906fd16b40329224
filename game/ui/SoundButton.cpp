/*
 * Keeps a button's face in step with the stored setting: flip writes through the sound player,
 * then calls show, which reads the store.
 */
#include "game/ui/SoundButton.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "game/ui/SoundSingleton.hpp"
#include "game/ui/ToggleButtonHelper.hpp"

namespace game::SoundButton {

void show(engine::Button* button, const char* popup) {
  // A popup with no sound button is passed over without a warning.
  if (!button) return;
  if (auto* face = button->gameObject().getComponent<ToggleButtonHelper>())
    face->setActiveState(SoundSingleton::is_soundEnabled());
  else
    engine::Log::warning("ui", std::string(popup) + ": the sound button has no ToggleButtonHelper");
}

void flip(engine::Button* button, const char* popup) {
  const bool enabled = SoundSingleton::is_soundEnabled();
  if (SoundSingleton* sound = SoundSingleton::Instance())
    sound->setSoundEnabled(!enabled);
  else
    engine::Log::warning("ui", std::string(popup) + ": no sound player; the sound setting stays as it is");
  // Reads the setting again, so the face is right even when nothing was flipped.
  show(button, popup);
}

}  // namespace game::SoundButton
