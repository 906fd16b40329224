#pragma once
// The developer scene "Composer": every wall template of one folder side by side, each
// prepared with its painter shown, under one camera and light; one swipe moves them all.
// With --edit it is the wall editor instead (ComposerEditor): one wall at a time, the
// solver's verdict in a panel below it.

#include <string>

namespace game {

// Instantiates every template of `wallsFolder` ("Walls/4x5") under the scene's level
// parent, spaced apart in a grid that suits the screen, and frames them all.
void buildComposerScene(const std::string& wallsFolder);
// The editor on the walls of `wallsFolder`: the wall under a camera the editor frames, the
// title row above it, the verdict, the fixture picker, the buttons and the key help below.
void buildComposerEditorScene(const std::string& wallsFolder);

}  // namespace game
