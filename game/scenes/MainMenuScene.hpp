#pragma once

namespace game {

// Builds the main menu, "mainmenu": the advert placements, a camera for the sky behind the
// screens, the menu's screens (MenuScreens: the main screen, the reward wheel, the pay-out
// selection, the pay-out panel, the not-enough-coins panel and the loading overlay), and the
// payoutmanager wired to them. With `wheelOpen` (the developer scene "MenuWheel") the reward
// wheel shows from the first frame.
void buildMainMenuScene(bool wheelOpen = false);

}  // namespace game
