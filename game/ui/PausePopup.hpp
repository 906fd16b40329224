#pragma once
// The pause popup of a level: resume, sound on or off (the same stored setting as the
// settings popup, "sound_enabled" through the sound player) and home (the level
// controller's home, bound in the prefab).
//
// While it is shown the game's time stands still: the time scale is 0 from its enable to its
// disable, so the tweens, the routines, the delayed calls and every countdown read from the
// frame's game time (the skip-wall button's) wait. Its own entrance plays on real time. The
// time scale it found is given back when it goes, also when the scene is left with it open.
//
// LevelScreens shows and hides it on the level's screen stack (added with blocksBelow, so
// nothing beneath takes a press while it is open); the resume button asks LevelScreens to
// close it.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class PausePopup : public engine::Component {
 public:
  PausePopup();

  // The popup's look, faded in on real time (a CanvasGroup of its own: the stack sets the
  // root's at once), and its panel, which pops in.
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Button> soundButton;  // its object carries a ToggleButtonHelper

  static constexpr float entranceSeconds = 0.25f;
  static constexpr float entranceStartScale = 0.85f;

  // Whether a pause popup holds the game's time now.
  static bool paused() { return holders_ > 0; }

  void resume();
  // Flips the stored sound setting through the sound player, then shows the new face.
  void didSelectSoundButton();
  void refreshSoundButton();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  static inline int holders_ = 0;
  bool holding_ = false;
  float scaleBefore_ = 1.0f;
};

}  // namespace game
