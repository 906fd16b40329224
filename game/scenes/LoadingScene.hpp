#pragma once

namespace game {

// Builds the loading scene, the game's first: the sky, and the canvas with the logo, the
// progress bar and its LoadingController, which waits for the publisher kit and then fades
// into "GameplayScene".
void buildLoadingScene();

}  // namespace game
