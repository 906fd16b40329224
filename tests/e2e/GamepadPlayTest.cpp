// A gamepad's A is Enter, and Enter answers whatever the player sees: it starts the level
// from the menu and, on a screen with a primary button (a popup, the level-complete screen,
// the main menu), presses that button and nothing beneath it. B is Escape and keeps Escape's
// routing (PopupsTest); the pads' buttons and stick reach Input as keys (GamepadTest).

#include <gtest/gtest.h>

#include <functional>

#include "GameplayHarness.hpp"
#include "engine/core/Runtime.hpp"
#include "game/rewards/coin_manager.hpp"
#include "game/state/Fader.hpp"
#include "game/ui/LevelScreens.hpp"
#include "game/ui/MenuScreens.hpp"
#include "game/ui/UILevelCompleted.hpp"

using e2e::Game;
using e2e::shown;

namespace {

class GamepadPlay : public e2e::PlayTest {};

// A gamepad's A is read as Enter.
void pressA(Game& g) { g.press(engine::Key::Enter); }

TEST_F(GamepadPlay, APressesWhatTheScreenOnTopOffers) {
  const struct Case {
    const char* what;
    std::function<void(Game&)> before;
    bool levelStarted, settings, exit, rate;  // after A
  } cases[] = {
      {"the menu: the level starts", [](Game&) {}, true, false, false, false},
      {"settings open: back", [](Game& g) { g.gc().didSelectMenuSettings(); }, false, false, false, false},
      {"exit popup open: no, stay", [](Game& g) { g.gc().openExitLayer(); }, false, false, false, false},
      {"rate popup, its close button not in yet: nothing", [](Game& g) { g.gc().showCustomeAndroidRate(); }, false,
       false, false, true},
      {"rate popup open: close",
       [](Game& g) {
         g.gc().showCustomeAndroidRate();
         g.seconds(3.0);  // its close button has come in
       },
       false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    Game g(dir.path());
    g.load();
    g.step(2);
    c.before(g);
    g.step(2);
    pressA(g);
    EXPECT_EQ(g.gc().levelStarted, c.levelStarted);
    EXPECT_EQ(shown(g.gc().ui_SettingsLayer), c.settings);
    EXPECT_EQ(shown(g.gc().ui_ExitLayer), c.exit);
    EXPECT_EQ(shown(g.gc().ui_AndroidRateLayer), c.rate);
    EXPECT_FALSE(engine::Runtime::current()->quitRequested());
  }
}

TEST_F(GamepadPlay, AOnTheLevelCompleteScreenIsTheNextButton) {
  Game g(data.path());
  g.load();
  g.step();
  g.playLevel();
  pressA(g);
  EXPECT_EQ(engine::findObjectOfType<game::Fader>(), nullptr) << "NEXT has not popped in yet: nothing to press";
  g.seconds(2.5);
  ASSERT_TRUE(engine::findObjectOfType<game::LevelScreens>()->levelCompleteScreen()->gameObject().activeInHierarchy());
  pressA(g);
  EXPECT_NE(engine::findObjectOfType<game::Fader>(), nullptr) << "the next level comes through the fade";
  EXPECT_EQ(engine::Prefs::getInt("Adcount", -1), 1) << "as the next button counts";
}

TEST_F(GamepadPlay, AOnTheMainMenuPlaysAndOnAPanelPressesThePanelsButton) {
  Game g(data.path());
  engine::SceneManager::get().loadSceneNow("mainmenu");
  g.step();
  auto* screens = engine::findObjectOfType<game::MenuScreens>();
  ASSERT_NE(screens, nullptr);
  // The not-enough-coins panel over the main screen: A is its OK, not the play button under it.
  screens->stack()->show(game::MenuScreens::noCoinsPanel);
  g.seconds(0.5);
  pressA(g);
  g.seconds(0.5);
  EXPECT_EQ(screens->stack()->top(), game::MenuScreens::mainScreen) << "OK closed the panel";
  pressA(g);
  EXPECT_EQ(screens->stack()->top(), game::MenuScreens::loading) << "play";
}

}  // namespace
