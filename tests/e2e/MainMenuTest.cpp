// The main menu as shipped ("mainmenu" with its prefabs under assets/UI), headless, pressed
// with the mouse: the balance, play through the loading overlay into a level under an advert,
// the pay-out at 30.00 and the not-enough-coins panel below it, the web pages, the reward
// wheel's free spin, and what the open panels keep from the buttons beneath.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameplayHarness.hpp"
#include "engine/ads/AdCard.hpp"
#include "engine/ads/SimulatedAdNetwork.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/rewards/coin_manager.hpp"
#include "game/ui/MenuScreens.hpp"

using e2e::Game;
using e2e::network;
using game::MenuScreens;

namespace {

// GoogleTest builds a new fixture for each test, so the temporary folder starts empty and a test
// sees a new installation unless it stores something itself. A test builds its Game on that
// folder, calls enter, and can then use press, balanceLabel and top, which all go through the
// screens pointer that enter sets.
class MainMenu : public ::testing::Test {
 protected:
  // The balance is a static that outlives a test. Without the reset, an amount left by an earlier
  // test in the same process could reach this one's menu.
  void SetUp() override { game::coin_manager::coin = 0.0f; }  // a new process
  void TearDown() override { game::Pluvo::resetRemoteConfig(); }

  // Loads the menu scene at once and runs a frame before looking for its screens. Preferences and
  // settings a test wants the menu to see are written before this call. It may be called again in
  // one test, and then finds the screens anew.
  void enter(Game& g) {
    engine::SceneManager::get().loadSceneNow("mainmenu");
    g.step();
    screens = engine::findObjectOfType<MenuScreens>();
    // A failed ASSERT in a helper leaves the helper but not the calling test, which goes on with a
    // null pointer.
    ASSERT_NE(screens, nullptr);
  }
  // Presses a button of a menu screen by its path, as a player would.
  void press(Game& g, const char* screen, const char* path) {
    engine::GameObject* s = screens->screen(screen);
    ASSERT_NE(s, nullptr) << screen;
    engine::GameObject* o = s->find(path);
    ASSERT_NE(o, nullptr) << screen << "/" << path;
    auto frame = engine::RectTransform::frameOf(*o);
    ASSERT_TRUE(frame.has_value());
    // The click goes to a point on the screen and not to the button object, so whatever lies on
    // top there receives it. The test of covered buttons depends on this.
    g.click(frame->screenBounds().center());
    // This wait counts in the timings of the tests: a moment given as 2.8 s after a press is these
    // 0.3 s and 2.5 s more.
    g.seconds(0.3);  // the fades
  }
  // Reads the text component directly, so it also works while another screen covers the main one.
  std::string balanceLabel() {
    return screens->screen(MenuScreens::mainScreen)->find("Balance/Amount")->getComponent<engine::Text>()->text;
  }
  std::string top() { return screens->stack()->top(); }

  testsupport::TempDir data;
  // Null until enter has run.
  MenuScreens* screens = nullptr;
};

TEST_F(MainMenu, PlayShowsTheLoadingOverlayAndLeadsIntoTheGameUnderAnAdvert) {
  Game g(data.path());
  enter(g);
  EXPECT_EQ(top(), MenuScreens::mainScreen);
  EXPECT_EQ(balanceLabel(), "5.00") << "the starting gift of a new installation";
  g.seconds(1.5);
  press(g, MenuScreens::mainScreen, "Play");
  EXPECT_EQ(top(), MenuScreens::loading);
  // The overlay replaces the main screen, whereas the pay-out selection leaves it shown
  // underneath.
  EXPECT_FALSE(screens->stack()->isShown(MenuScreens::mainScreen));
  g.seconds(2.5);  // 2.8 s after the press
  EXPECT_EQ(engine::SceneManager::get().activeSceneName(), "mainmenu");
  // Together with the check before it, this brackets the scene change: not yet at 2.8 s after the
  // press, done by 3.1 s.
  g.seconds(0.3);
  EXPECT_EQ(engine::SceneManager::get().activeSceneName(), "GameplayScene");
  engine::AdCard* card = network().card();
  ASSERT_NE(card, nullptr) << "the interstitial asked for in the frame of the scene change";
  EXPECT_TRUE(network().bannerLoading()) << "and the banner";

  // The card is over the level: a tap does not start it until the card is closed.
  g.click(g.scenePoint());
  EXPECT_FALSE(g.gc().levelStarted);
  // Gives the card time to become closable before its button is clicked. The same tap as before
  // then starts the level, which shows that the card was what held it back.
  g.seconds(5.0);
  auto close = engine::RectTransform::frameOf(card->closeButton()->gameObject());
  ASSERT_TRUE(close.has_value());
  g.click(close->screenBounds().center());
  g.step();
  EXPECT_EQ(network().card(), nullptr);
  g.click(g.scenePoint());
  EXPECT_TRUE(g.gc().levelStarted);
}

// Exactly 30.00 is enough, so the limit itself is included.
TEST_F(MainMenu, ThePayOutOpensAtThirtyAndCashingOutLeavesZeroAndNoSecondGift) {
  Game g(data.path());
  engine::Prefs::setFloat("Coin", 30.0f);
  enter(g);
  EXPECT_EQ(balanceLabel(), "30.00");
  press(g, MenuScreens::mainScreen, "Payout");
  EXPECT_EQ(top(), MenuScreens::payoutSelection);
  press(g, MenuScreens::payoutSelection, "Card/EWallet");
  EXPECT_EQ(top(), MenuScreens::payoutPanel);
  EXPECT_FALSE(screens->stack()->isShown(MenuScreens::mainScreen));
  press(g, MenuScreens::payoutPanel, "Card/CashOut");
  EXPECT_EQ(top(), MenuScreens::mainScreen);
  EXPECT_EQ(balanceLabel(), "0.00");
  // The default of -1 tells a stored zero from a missing entry, which a default of 0 would hide.
  EXPECT_EQ(engine::Prefs::getFloat("Coin", -1.0f), 0.0f);

  // Clearing the static leaves the stored value as the source of the balance. The stored zero has
  // to count as an existing balance; taken for a new installation it would show 5.00 again.
  game::coin_manager::coin = 0.0f;  // the next run
  enter(g);
  EXPECT_EQ(balanceLabel(), "0.00");
}

// One hundredth below the limit, so a balance rounded to whole coins before the comparison would
// fail here.
TEST_F(MainMenu, BelowThirtyOnlyTheNotEnoughCoinsPanelOpensAndItsButtonClosesIt) {
  Game g(data.path());
  engine::Prefs::setFloat("Coin", 29.99f);
  enter(g);
  press(g, MenuScreens::mainScreen, "Payout");
  press(g, MenuScreens::payoutSelection, "Card/BankCard");
  EXPECT_EQ(top(), MenuScreens::noCoinsPanel);
  EXPECT_FALSE(screens->stack()->isShown(MenuScreens::payoutPanel));
  EXPECT_TRUE(screens->stack()->isShown(MenuScreens::payoutSelection)) << "nothing else changes";
  EXPECT_EQ(screens->screen(MenuScreens::noCoinsPanel)->find("Card/Amount/Value")->getComponent<engine::Text>()->text,
            "29.99");
  press(g, MenuScreens::noCoinsPanel, "Card/Ok");
  EXPECT_EQ(top(), MenuScreens::payoutSelection);
  press(g, MenuScreens::payoutSelection, "Card/Close");
  EXPECT_EQ(top(), MenuScreens::mainScreen);
}

// Closing goes back one step, to the selection, with the main screen shown again beneath it. The
// balance is compared in the static itself, not through the label.
TEST_F(MainMenu, ThePayOutPanelsCloseButtonBringsTheMainScreenBackAndKeepsTheBalance) {
  Game g(data.path());
  engine::Prefs::setFloat("Coin", 31.0f);
  enter(g);
  press(g, MenuScreens::mainScreen, "Payout");
  press(g, MenuScreens::payoutSelection, "Card/GiftCard");
  press(g, MenuScreens::payoutPanel, "Card/Close");
  EXPECT_EQ(top(), MenuScreens::payoutSelection);
  EXPECT_TRUE(screens->stack()->isShown(MenuScreens::mainScreen));
  EXPECT_FLOAT_EQ(game::coin_manager::coin, 31.0f);
}

TEST_F(MainMenu, AnOpenPanelKeepsTheMainScreensButtonsFromThePointer) {
  Game g(data.path());
  std::ofstream(data.path() / "settings.json")
      << R"({"privacyPolicyUrl": "https://example.org/privacy", "moreGamesUrl": "https://example.org/games"})";
  enter(g);
  press(g, MenuScreens::mainScreen, "Payout");
  // Privacy and more games lie below the selection's card, play under it (where the card's
  // own buttons may take the press: they are the selection's).
  press(g, MenuScreens::mainScreen, "Policy");
  press(g, MenuScreens::mainScreen, "MoreGames");
  press(g, MenuScreens::mainScreen, "Play");
  EXPECT_TRUE(g.browser->opened.empty());
  EXPECT_NE(top(), MenuScreens::loading) << "play did not bring the loading overlay";
  EXPECT_NE(top(), MenuScreens::mainScreen);
  g.seconds(3.5);
  EXPECT_EQ(engine::SceneManager::get().activeSceneName(), "mainmenu") << "play was not pressed";
}

TEST_F(MainMenu, PolicyAndMoreGamesOpenTheAddressesOfTheSettings) {
  Game g(data.path());
  std::ofstream(data.path() / "settings.json")
      << R"({"privacyPolicyUrl": "https://example.org/privacy", "moreGamesUrl": "https://example.org/games"})";
  enter(g);
  press(g, MenuScreens::mainScreen, "Policy");
  press(g, MenuScreens::mainScreen, "MoreGames");
  // The whole list is compared, so a page opened twice or in the wrong order fails too.
  EXPECT_EQ(g.browser->opened, (std::vector<std::string>{"https://example.org/privacy", "https://example.org/games"}));
}

TEST_F(MainMenu, TheWheelButtonOpensTheWheelWhoseFreeSpinPaysIntoTheBalance) {
  Game g(data.path());
  enter(g);
  press(g, MenuScreens::mainScreen, "Wheel");
  EXPECT_EQ(top(), MenuScreens::wheel);
  engine::GameObject* wheel = screens->screen(MenuScreens::wheel);
  // A new installation: the free spin is there at once, and only the wheel's buttons take clicks.
  std::vector<std::string> names;
  // The names are compared as a list, so the order in which the stack reports its buttons matters
  // as well.
  for (auto* b : screens->stack()->clickableButtons()) names.push_back(b->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"Back", "Spin"}));
  EXPECT_TRUE(wheel->find("Spin")->activeSelf());

  press(g, MenuScreens::wheel, "Spin");
  EXPECT_FALSE(wheel->find("Spin")->activeSelf()) << "the next free spin is two minutes away";
  // Four characters accept 01:50 to 01:59, so the check does not hang on the exact second.
  EXPECT_EQ(wheel->find("Timer/Countdown")->getComponent<engine::Text>()->text.substr(0, 4), "01:5");
  EXPECT_FALSE(wheel->find("Back")->getComponent<engine::Button>()->isClickable()) << "while the disc turns";
  g.seconds(4.5);  // 4.8 s after the press: the prize is granted, the panel open
  engine::GameObject* panel = wheel->find("RewardPanel");
  EXPECT_TRUE(panel->activeSelf());
  const std::string won = wheel->find("RewardPanel/Card/Text")->getComponent<engine::Text>()->text;
  EXPECT_NE(won.find("$ RECEIVED"), std::string::npos) << won;
  EXPECT_NE(balanceLabel(), "5.00");
  // The size of the prize is left open; the balance just has to exceed the gift of 5.00.
  EXPECT_GT(std::stof(balanceLabel()), 5.0f);
  // The panel was open by 4.8 s after the press, so it closes by 8.2 s, and this check comes at
  // 8.3 s.
  g.seconds(3.5);  // the reward animation closes the panel 3.4 s after it opened
  EXPECT_FALSE(panel->activeSelf());
  press(g, MenuScreens::wheel, "Back");
  EXPECT_EQ(top(), MenuScreens::mainScreen);
}

// Every texture the menu's screens use is shipped, and every button names an operation that
// its target has.
TEST_F(MainMenu, EveryTextureLoadsAndEveryButtonReachesItsOperation) {
  // Walks the screens without opening them. The wheel is not in the list.
  Game g(data.path());
  enter(g);
  int textured = 0, bound = 0;
  for (const char* name : {MenuScreens::mainScreen, MenuScreens::payoutSelection, MenuScreens::payoutPanel,
                           MenuScreens::noCoinsPanel, MenuScreens::loading}) {
    engine::GameObject* s = screens->screen(name);
    ASSERT_NE(s, nullptr) << name;
    for (engine::Image* image : s->getComponentsInChildren<engine::Image>(true)) {
      if (image->texture.empty()) continue;
      ++textured;
      // The null test comes first, so a texture that is not found fails the expectation instead of
      // being dereferenced.
      const engine::Texture* t = engine::Texture::find(image->texture);
      EXPECT_TRUE(t && t->width() > 0) << name << ": " << image->gameObject().name() << " uses " << image->texture;
    }
    for (engine::Button* b : s->getComponentsInChildren<engine::Button>(true)) {
      for (const auto& binding : b->clickBindings) {
        ++bound;
        bool found = false;
        // Looks through the components of all objects in the scene for one with the bound type
        // name and operation. A match on any object is enough.
        for (const auto& o : engine::SceneManager::get().objects())
          for (const auto& c : o->components())
            found = found || (c->typeName() == binding.component && c->hasOperation(binding.operation));
        EXPECT_TRUE(found) << name << ": " << b->gameObject().name() << " -> " << binding.component << "."
                           << binding.operation;
      }
    }
  }
  // An empty walk would pass every check above, so these minimums make sure that images and
  // bindings were really found.
  EXPECT_GE(textured, 10);
  EXPECT_GE(bound, 10);
}

}  // namespace
