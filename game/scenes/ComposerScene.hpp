#pragma once
// The developer scene "Composer": every wall template of one folder side by side, each
// prepared with its painter shown, under one camera and light. One swipe moves them all.

#include <string>

namespace game {

// Instantiates every template of `wallsFolder` ("Walls/4x5") under the scene's level
// parent, spaced apart in a grid that suits the screen, and frames them all.
void buildComposerScene(const std::string& wallsFolder);

}  // namespace game
