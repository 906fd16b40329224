#pragma once

namespace game {

// Builds the main menu, "mainmenu": the advert placements, a camera for the sky behind the
// screens, the menu's screens (MenuScreens: the main screen, the pay-out selection, the
// pay-out panel, the not-enough-coins panel and the loading overlay), and the payoutmanager
// wired to them.
void buildMainMenuScene();

}  // namespace game
