#pragma once

namespace game {

// Builds the main menu, "mainmenu": the advert placements, a camera for the sky behind the
// screens, the menu's screens (MenuScreens: the main screen, the reward wheel, the pay-out
// selection, the pay-out panel, the not-enough-coins panel and the loading overlay), and the
// payoutmanager wired to them. With `openScreen`, one of the MenuScreens names, that screen
// shows from the first frame: the developer scenes "MenuWheel" (the reward wheel),
// "MenuPayout" (the pay-out selection) and "MenuCashOut" (the pay-out panel).
void buildMainMenuScene(const char* openScreen = nullptr);

}  // namespace game
