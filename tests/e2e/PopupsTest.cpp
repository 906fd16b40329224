// The gameplay scene's popups in the real game, headless: the Escape key's routing on the
// menu, the rate offer on Android, the rate popup's stars and buttons, the settings popup's
// sound and consent buttons, and the exit popup's entrance.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameplayHarness.hpp"
#include "engine/core/Screen.hpp"
#include "engine/platform/Device.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/kit/Storage.hpp"
#include "game/level/Autoplay.hpp"
#include "game/ui/AndroidRateController.hpp"
#include "game/ui/SettingsLayerController.hpp"
#include "game/ui/SoundSingleton.hpp"
#include "game/ui/StarScript.hpp"
#include "game/ui/ToggleButtonHelper.hpp"

using e2e::centreOf;
using e2e::Game;
using e2e::shown;

namespace {

class Popups : public e2e::PlayTest {};

TEST_F(Popups, EscapeOnTheMenuWorksTheExitAndSettingsPopupsOnly) {
  const struct Case {
    const char* what;
    std::function<void(Game&)> before;
    bool settings, exit, rate;  // shown after one Escape
  } cases[] = {
      {"menu", [](Game&) {}, false, true, false},
      {"exit popup open", [](Game& g) { g.gc().openExitLayer(); }, false, false, false},
      {"settings open", [](Game& g) { g.gc().didSelectMenuSettings(); }, false, false, false},
      {"rate popup open", [](Game& g) { g.gc().showCustomeAndroidRate(); }, false, false, true},
      {"level started", [](Game& g) { g.click(g.scenePoint()); }, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    Game g(dir.path());
    g.load();
    g.step(2);
    c.before(g);
    g.step(2);
    g.press(engine::Key::Escape);
    EXPECT_EQ(shown(g.gc().ui_SettingsLayer), c.settings);
    EXPECT_EQ(shown(g.gc().ui_ExitLayer), c.exit);
    EXPECT_EQ(shown(g.gc().ui_AndroidRateLayer), c.rate);
  }
}

TEST_F(Popups, TheExitPopupsYesQuitsAndItsEntranceRestartsFromNothing) {
  Game g(data.path());
  g.load();
  g.step(2);
  g.press(engine::Key::Escape);
  ASSERT_TRUE(shown(g.gc().ui_ExitLayer));
  engine::GameObject& panel = *g.gc().ui_ExitLayer->find("Panel");
  g.seconds(0.2);
  EXPECT_GT(panel.transform().localScale().x, 0.3f);
  g.gc().openExitLayer();
  EXPECT_EQ(panel.transform().localScale(), glm::vec3(0.0f)) << "opened again: from scale 0";
  g.seconds(0.6);
  EXPECT_NEAR(panel.transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_FALSE(g.runtime->quitRequested());
  g.click(centreOf(*panel.find("YesButton")));
  EXPECT_TRUE(g.runtime->quitRequested());
}

TEST_F(Popups, TheRateOfferComesOnceOnAndroidAtTheFirstLevelAboveTheSetting) {
  // On Android level 2 is still too low and level 3 is enough; on the other platforms a level of 3
  // or 5 changes nothing.
  const struct Case {
    engine::PlatformKind platform;
    int level;
    bool offered;
  } cases[] = {
      {engine::PlatformKind::Android, 2, false},
      {engine::PlatformKind::Android, 3, true},
      {engine::PlatformKind::Desktop, 3, false},
      {engine::PlatformKind::Ios, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::Device::platformName(c.platform)) + " level " + std::to_string(c.level));
    testsupport::TempDir dir;
    {
      Game g(dir.path());
      // Platform and level have to be in place before load, because the offer is expected within
      // the two frames after it.
      engine::Device::setPlatform(c.platform);
      engine::Prefs::setInt("level", c.level);
      g.load();
      g.step(2);
      EXPECT_EQ(shown(g.gc().ui_AndroidRateLayer), c.offered);
      // The flag stays 0 where no offer was made, so a refused case does not use up the single
      // offer.
      EXPECT_EQ(engine::Prefs::getInt("androidRateShowed", 0), c.offered ? 1 : 0);
    }
    if (!c.offered) continue;
    // After a restart, and on a later level, it does not come again.
    Game g(dir.path());
    engine::Device::setPlatform(c.platform);
    // Level 4 is still above the setting, so the level alone would not explain a missing offer.
    engine::Prefs::setInt("level", c.level + 1);
    g.load();
    g.step(2);
    EXPECT_FALSE(shown(g.gc().ui_AndroidRateLayer));
  }
}

TEST_F(Popups, TheStarsLightUpToTheOnePressed) {
  Game g(data.path());
  g.load();
  g.step(2);
  g.gc().showCustomeAndroidRate();
  auto* rate = g.gc().ui_AndroidRateLayer->getComponent<game::AndroidRateController>();
  ASSERT_NE(rate, nullptr);
  ASSERT_EQ(rate->stars.size(), 5u);
  EXPECT_EQ(rate->selectedStars, 1) << "the first star is chosen without showing it";
  EXPECT_FALSE(rate->rateButton->isClickable());
  // Gives the stars time to pop in, so that their centres can be clicked.
  g.seconds(1.0);
  // Counts the lit stars and also checks that each star shows exactly one of its On and Off
  // images.
  auto lit = [&] {
    int n = 0;
    for (const auto& s : rate->stars) n += s->find("On")->activeSelf() ? 1 : 0;
    for (const auto& s : rate->stars) EXPECT_NE(s->find("On")->activeSelf(), s->find("Off")->activeSelf());
    return n;
  };
  EXPECT_EQ(lit(), 0);
  // The presses go down as well as up: position 4 lights all five, then position 0 must put four
  // of them out again.
  const struct Press {
    int star;  // list position
    int lit;
  } presses[] = {{4, 5}, {0, 1}, {2, 3}, {0, 1}};
  for (const Press& p : presses) {
    SCOPED_TRACE(p.star);
    g.click(centreOf(*rate->stars[static_cast<std::size_t>(p.star)]));
    EXPECT_EQ(lit(), p.lit);
    EXPECT_EQ(rate->selectedStars, p.lit);
    EXPECT_TRUE(rate->rateButton->isClickable());
    EXPECT_TRUE(rate->rateButton->gameObject().find("Active")->activeSelf());
    EXPECT_FALSE(rate->rateButton->gameObject().find("Inactive")->activeSelf());
  }
}

TEST_F(Popups, TheRateButtonOpensTheStorePageForFourStarsOrMore) {
  const struct Case {
    int star;
    bool store;
  } cases[] = {{3, false}, {4, true}, {5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star);
    testsupport::TempDir dir;
    Game g(dir.path());
    g.load();
    g.step(2);
    g.gc().showCustomeAndroidRate();
    auto* rate = g.gc().ui_AndroidRateLayer->getComponent<game::AndroidRateController>();
    g.seconds(1.0);
    // Stars are numbered from 1 and the list from 0, so star 4 is pressed at position 3.
    g.click(centreOf(*rate->stars[static_cast<std::size_t>(c.star - 1)]));
    ASSERT_EQ(rate->selectedStars, c.star);
    // Pressed by hand with just two steps after it, so the waits below start close to the press.
    g.input->mouseDown(centreOf(rate->rateButton->gameObject()), 0);
    g.input->mouseUp(centreOf(rate->rateButton->gameObject()), 1);
    g.step(2);
    if (!c.store) {
      EXPECT_FALSE(shown(g.gc().ui_AndroidRateLayer)) << "closed at once";
      EXPECT_TRUE(g.browser->opened.empty());
      continue;
    }
    EXPECT_EQ(g.browser->opened, std::vector<std::string>{"market://details?id=com.coatwork.game"});
    // The two waits, 0.4 s and then 0.2 s more, lie on either side of the 0.5 s closing delay.
    g.seconds(0.4);
    EXPECT_TRUE(shown(g.gc().ui_AndroidRateLayer)) << "still open 0.4 s later";
    g.seconds(0.2);
    EXPECT_FALSE(shown(g.gc().ui_AndroidRateLayer)) << "closed 0.5 s after the press";
  }
}

// The autoplay on a phone meets the rate offer at level 3 and closes it, as a player who would
// rather play, and plays on: it stood before the popup for good.
TEST_F(Popups, TheAutoplayClosesTheRateOfferAndPlaysOn) {
  Game g(data.path());
  engine::Device::setPlatform(engine::PlatformKind::Android);
  engine::Prefs::setInt("level", 3);
  g.load();
  auto* autoplay = game::Autoplay::install(*g.input, 1);
  g.step(2);
  ASSERT_TRUE(shown(g.gc().ui_AndroidRateLayer)) << "the offer comes at level 3";
  for (int f = 0; f < 60 * 120 && !g.runtime->quitRequested(); ++f) g.step();
  EXPECT_FALSE(shown(g.gc().ui_AndroidRateLayer));
  EXPECT_EQ(autoplay->levelsPlayed(), 1);
  EXPECT_TRUE(g.runtime->quitRequested());
}

TEST_F(Popups, TheRatePopupsCloseButtonWaitsForTheConfiguredDelay) {
  Game g(data.path());
  g.load();
  g.step(2);
  g.gc().showCustomeAndroidRate();
  auto* rate = g.gc().ui_AndroidRateLayer->getComponent<game::AndroidRateController>();
  engine::Transform& close = rate->closeButton->transform();
  g.seconds(1.95);  // the default delay is 2 s, longer than the panel's and stars' entrances
  EXPECT_EQ(close.localScale(), glm::vec3(0.0f));
  EXPECT_NEAR(rate->popup->transform().localScale().x, 1.0f, 1e-3f);
  // The stars come to rest at scale 0.9, not 1.
  EXPECT_NEAR(rate->stars.back()->transform().localScale().x, 0.9f, 1e-3f);
  // About 2.55 s after opening, which leaves the button roughly half a second to grow after its 2
  // s delay.
  g.seconds(0.6);
  EXPECT_NEAR(close.localScale().x, 1.0f, 1e-3f);
  g.click(centreOf(close.gameObject()));
  EXPECT_FALSE(shown(g.gc().ui_AndroidRateLayer));
}

TEST_F(Popups, TheSettingsPopupShowsAndFlipsTheSoundAndRevokesTheConsent) {
  Game g(data.path());
  g.load();
  g.step(2);
  // Sound off and consent granted are the opposite of what the two clicks must produce, so each
  // click has a change to show.
  game::SoundSingleton::Instance()->setSoundEnabled(false);
  game::Pluvo::grantGdprConsent();
  g.gc().didSelectMenuSettings();
  g.step(2);
  auto* settings = g.gc().ui_SettingsLayer->getComponent<game::SettingsLayerController>();
  ASSERT_NE(settings, nullptr);
  engine::GameObject& sound = settings->soundButton->gameObject();
  EXPECT_FALSE(sound.find("On")->activeSelf());
  EXPECT_TRUE(sound.find("Off")->activeSelf());
  EXPECT_FALSE(settings->vibrationButton->gameObject().activeInHierarchy());

  g.click(centreOf(sound));
  EXPECT_TRUE(game::SoundSingleton::is_soundEnabled());
  EXPECT_TRUE(sound.find("On")->activeSelf());
  EXPECT_FALSE(sound.find("Off")->activeSelf());
  // The fallback is 0, so reading 1 proves that the click saved the setting.
  EXPECT_EQ(engine::Prefs::getInt("sound_enabled", 0), 1);

  ASSERT_TRUE(game::PluvoInternal::Storage::instance().consetWasGranted);
  g.click(centreOf(settings->gdprButton->gameObject()));
  EXPECT_FALSE(game::PluvoInternal::Storage::instance().consetWasGranted);
  game::PluvoInternal::Storage::reset();  // read back from the file, as a new run would
  EXPECT_FALSE(game::PluvoInternal::Storage::instance().consetWasGranted) << "saved";
  EXPECT_TRUE(shown(g.gc().ui_SettingsLayer)) << "the popup shows no reaction";
  EXPECT_FALSE(settings->vibrationButton->gameObject().activeInHierarchy());
}

TEST_F(Popups, OpeningTheSettingsStopsTheExitPopupsEntranceWhereItIs) {
  Game g(data.path());
  g.load();
  g.step(2);
  g.gc().openExitLayer();
  engine::GameObject& panel = *g.gc().ui_ExitLayer->find("Panel");
  g.seconds(0.1);
  const float stoppedAt = panel.transform().localScale().x;
  // The entrance must be caught midway; at 0 or near 1 the comparison at the end would also hold
  // for a tween that never ran or had finished.
  ASSERT_GT(stoppedAt, 0.0f);
  ASSERT_LT(stoppedAt, 0.95f);
  g.gc().didSelectMenuSettings();
  // Much longer than the entrance takes, so a tween still running would have carried the scale on
  // to 1.
  g.seconds(1.0);
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, stoppedAt) << "stopped, not completed";
}

// An open popup covers the waiting level: a click on the scene beside its panel lands on its
// catcher, and Space or Enter, which start the level as such a click does, start nothing
// either. The popup stays, Escape can still close the exit and settings popups, and once it
// is closed the same key starts the level.
TEST_F(Popups, AnOpenPopupKeepsTheClicksAndKeysThatStartTheLevel) {
  const struct Popup {
    const char* name;
    std::function<void(Game&)> open, close;
    std::function<const engine::Ref<engine::GameObject>&(Game&)> object;
    bool escapeCloses;
    // Enter presses the popup's primary button (its way back) once that has come in; the rate
    // popup's close button comes in only after its delay.
    bool enterCloses;
  } popups[] = {
      {"settings", [](Game& g) { g.gc().didSelectMenuSettings(); }, [](Game& g) { g.gc().didSelectSettingsBack(); },
       [](Game& g) -> const engine::Ref<engine::GameObject>& { return g.gc().ui_SettingsLayer; }, true, true},
      {"exit", [](Game& g) { g.gc().openExitLayer(); }, [](Game& g) { g.gc().didSelectExitLayerNo(); },
       [](Game& g) -> const engine::Ref<engine::GameObject>& { return g.gc().ui_ExitLayer; }, true, true},
      {"rate", [](Game& g) { g.gc().showCustomeAndroidRate(); }, [](Game& g) { g.gc().didSelectAndroidRateClose(); },
       [](Game& g) -> const engine::Ref<engine::GameObject>& { return g.gc().ui_AndroidRateLayer; }, false, false},
  };
  const struct Press {
    const char* name;
    std::function<void(Game&, glm::vec2)> press;
  } presses[] = {
      {"a click on the scene", [](Game& g, glm::vec2 spot) { g.click(spot); }},
      {"Space", [](Game& g, glm::vec2) { g.input->keyPress(engine::Key::Space); }},
      {"Enter", [](Game& g, glm::vec2) { g.input->keyPress(engine::Key::Enter); }},
  };
  for (const Popup& popup : popups) {
    for (const Press& press : presses) {
      SCOPED_TRACE(std::string(press.name) + " with the " + popup.name + " popup open");
      testsupport::TempDir dir;
      Game g(dir.path());
      g.load();
      g.step(2);
      // Low on the screen, clear of every popup's panel, where nothing of the menu is either.
      const glm::vec2 spot(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.18f);
      ASSERT_EQ(engine::EventSystem::raycast(spot), nullptr) << "the menu covers the spot";
      popup.open(g);
      g.seconds(0.6);  // the entrance is over
      press.press(g, spot);
      g.step(2);
      EXPECT_FALSE(g.gc().levelStarted) << "the level started behind the popup";
      const bool answered = popup.enterCloses && std::string(press.name) == "Enter";
      EXPECT_EQ(shown(popup.object(g)), !answered) << "Enter is the popup's primary button";
      if (answered) {
        // The popup's own button took the key; nothing left to close.
      } else if (popup.escapeCloses) {
        g.press(engine::Key::Escape);
        EXPECT_FALSE(shown(popup.object(g))) << "Escape no longer closes it";
      } else {
        popup.close(g);
        g.step(2);
      }
      g.press(engine::Key::Space);
      EXPECT_TRUE(g.gc().levelStarted) << "nothing covers the level now";
    }
  }
}

}  // namespace
