#pragma once

namespace game {

// Builds the gameplay scene: the sound player (kept across loads), the advert placements, the
// light, the camera pivot and camera, the ground, the level's screens (LevelScreens: the menu,
// the HUD, the swipe hint and the level-complete screen), and the level controller wired to all
// of them.
void buildGameplayScene();

}  // namespace game
