// The main menu's buttons: the pay-out at 30.00 and not below, the reset, the play routine's
// timing and its advert requests in the frame of the scene change, and the two web pages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../ads/AdsWorld.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/IronBanner.hpp"
#include "game/ads/IronInter.hpp"
#include "game/rewards/coin_manager.hpp"
#include "game/rewards/payoutmanager.hpp"

using adstest::Calls;
using game::coin_manager;
using game::payoutmanager;

namespace {

class RecordingOpener final : public engine::UrlOpener {
 public:
  bool open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class Payout : public adstest::AdsWorld {
 protected:
  void SetUp() override {
    AdsWorld::SetUp();
    // settings() writes into this same directory, so a settings file made by a test is the one the
    // game finds.
    engine::Files::setDataDir(dir.path());
    opener = std::make_shared<RecordingOpener>();
    engine::UrlOpener::install(opener);
    // The balance is static and outlives a test, so a value left by the previous one would leak in
    // here.
    coin_manager::coin = 0.0f;
    auto& scenes = engine::SceneManager::get();
    // The builders capture the fixture and run at each load, not here; a load therefore replaces
    // pm and its panels, and pointers taken before it are stale.
    scenes.registerScene("Menu", [this] { buildMenu(true); });
    scenes.registerScene("BareMenu", [this] { buildMenu(false); });
    scenes.registerScene(payoutmanager::gameplayScene, [this] { ++gameplayLoads; });
  }
  void TearDown() override {
    engine::UrlOpener::install(nullptr);
    AdsWorld::TearDown();
  }
  void buildMenu(bool withPlacements) {
    if (withPlacements) {
      place<game::IronInter>("Inter");
      place<game::IronBanner>("Banner");
    }
    pm = place<payoutmanager>("payoutmanager");
    // Each pair holds the address of a field of pm, so one loop can create the object and assign
    // it. Only "Main" starts active, which makes "Main " the starting value of shown().
    for (auto [field, name] : {std::pair{&pm->mainscreen, "Main"},
                               {&pm->PayoutSelection, "Selection"},
                               {&pm->payoutpenal, "PayoutPanel"},
                               {&pm->nocoinpenal, "NoCoins"},
                               {&pm->Loading, "Loading"}}) {
      engine::GameObject* o = engine::GameObject::create(name);
      o->setActive(std::string(name) == "Main");
      *field = o;
    }
    auto* label = pm->mainscreen->addComponent<engine::Text>();
    pm->mainscreen->addComponent<coin_manager>()->Cointxt = label;
  }
  // The last take() throws away requests made while the menu starts, so a test sees only the calls
  // its own presses cause.
  void enter(const char* scene = "Menu") {
    engine::SceneManager::get().loadSceneNow(scene);
    rt.step();
    sdk->take();
  }
  // Which of main screen, selection, pay-out panel, not-enough-coins panel, loading show.
  std::string shown() const {
    // Names come in this fixed order, each followed by a space, whatever order they were opened
    // in: main screen and refusal panel give "Main NoCoins ". The expected texts need that
    // trailing space.
    std::string s;
    for (auto* r : {&pm->mainscreen, &pm->PayoutSelection, &pm->payoutpenal, &pm->nocoinpenal, &pm->Loading})
      s += (*r && (*r)->activeSelf()) ? (*r)->name() + " " : "";
    return s;
  }
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // game can read it.
  void settings(const std::string& json) { std::ofstream(dir.path() / "settings.json") << json; }

  payoutmanager* pm = nullptr;
  std::shared_ptr<RecordingOpener> opener;
  int gameplayLoads = 0;
};

struct CheckCase {
  const char* name;
  float balance;
  const char* shown;
};

class PayoutCheck : public Payout, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(PayoutCheck, ThePayOutOpensFromThirtyAndOnlyTheNotEnoughPanelBelow) {
  engine::Prefs::setFloat("Coin", GetParam().balance);
  enter();
  pm->ChackPayment();
  EXPECT_EQ(shown(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, PayoutCheck,
                         ::testing::Values(CheckCase{"exactlyThirty", 30.0f, "PayoutPanel "},
                                           CheckCase{"aCentShort", 29.99f, "Main NoCoins "},
                                           CheckCase{"wellOver", 45.5f, "PayoutPanel "},
                                           CheckCase{"nothing", 0.0f, "Main NoCoins "}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Payout, RewardsAddedFromZeroToThirtyShowThirtyAndOpenThePayOut) {
  for (const auto& [times, reward] : {std::pair{750, 0.04f}, std::pair{375, 0.08f}}) {
    // The second pass starts with 30.00 still in the static balance; the freshly loaded menu has
    // to take the stored zero instead, or the sum would reach 60.00.
    engine::Prefs::setFloat("Coin", 0.0f);
    enter();
    for (int i = 0; i < times; ++i) coin_manager::addCoins(reward);
    // The count-up lasts 0.6 s, which is 36 frames at 60 a second; 40 leaves a small margin.
    rt.step(40);  // the label counts up to the balance
    EXPECT_EQ(pm->mainscreen->getComponent<engine::Text>()->text, "30.00") << times << " x " << reward;
    pm->ChackPayment();
    EXPECT_EQ(shown(), "PayoutPanel ") << times << " x " << reward;
  }
}

TEST_F(Payout, PayOutSuccessStoresZeroShowsTheMainScreenAndNoSecondGiftFollows) {
  engine::Prefs::setFloat("Coin", 31.5f);
  enter();
  pm->OpenPayOutSelection();
  EXPECT_EQ(shown(), "Main Selection ");
  pm->ChackPayment();
  EXPECT_EQ(shown(), "Selection PayoutPanel ");
  pm->PayOutSuccess();
  EXPECT_TRUE(pm->mainscreen->activeSelf());
  EXPECT_EQ(coin_manager::coin, 0.0f);
  // The default of -1 tells a stored zero from a missing key. The difference matters because a
  // missing key would bring the starting gift of 5.00 at the next load.
  EXPECT_EQ(engine::Prefs::getFloat("Coin", -1.0f), 0.0f);
  // The next start of the game.
  coin_manager::coin = 0.0f;
  enter();
  EXPECT_EQ(pm->mainscreen->getComponent<engine::Text>()->text, "0.00");
  EXPECT_EQ(engine::Prefs::getFloat("Coin", -1.0f), 0.0f);
}

TEST_F(Payout, PlayWaitsThreeSecondsThenLoadsTheGameAndAsksForAdvertsInThatFrame) {
  enter();
  sdk->interstitialReady = true;
  pm->play();
  EXPECT_EQ(shown(), "Loading ");
  // Stops just short of the three seconds, so the loop below can walk the remaining frames singly.
  rt.runFor(2.95);
  EXPECT_EQ(gameplayLoads, 0);
  EXPECT_TRUE(sdk->take().empty());
  // The frame in which the routine's wait ends.
  for (int f = 0; f < 10 && gameplayLoads == 0; ++f) {
    // Emptying the record before each step ties whatever is found after the loop to the very frame
    // that loaded the game. The limit of 10 frames makes a load that never comes fail instead of
    // hang.
    const Calls before = sdk->take();
    ASSERT_TRUE(before.empty()) << "advert requests before the scene change";
    rt.step();
  }
  EXPECT_EQ(gameplayLoads, 1);
  EXPECT_EQ(engine::SceneManager::get().activeSceneName(), payoutmanager::gameplayScene);
  const Calls inThatFrame = sdk->take();
  EXPECT_EQ(inThatFrame, (Calls{"showInterstitial", "loadBanner(standard,bottom)"}));
  // One frame was spent in enter() before the three-second wait; the tolerance is two frames
  // either way.
  EXPECT_NEAR(engine::Time::time(), 3.0 + 1.0 / 60.0, 1.0 / 30.0);
}

// A missing placement costs only a log line each; the scene change must not depend on adverts.
TEST_F(Payout, WithoutPlacementsPlayStillStartsTheGame) {
  enter("BareMenu");
  pm->play();
  rt.runFor(3.1);
  EXPECT_EQ(gameplayLoads, 1);
  EXPECT_TRUE(log.contains("no interstitial placement in the menu"));
  EXPECT_TRUE(log.contains("no banner placement in the menu"));
}

TEST_F(Payout, ShowInstAsksTheInterstitialPlacement) {
  enter();
  sdk->interstitialReady = true;
  pm->ShowInst();
  EXPECT_EQ(sdk->take(), Calls{"showInterstitial"});
}

TEST_F(Payout, TheEnvironmentsAddressesWinOverTheSettingsFile) {
  settings(R"({"privacyPolicyUrl": "https://example.org/privacy", "moreGamesUrl": "https://example.org/games"})");
  ::setenv("COATWORK_PRIVACY_POLICY_URL", "https://example.net/p", 1);
  ::setenv("COATWORK_MORE_GAMES_URL", "https://example.net/g", 1);
  enter();
  pm->Policy();
  pm->MoreGames();
  ::unsetenv("COATWORK_PRIVACY_POLICY_URL");
  ::unsetenv("COATWORK_MORE_GAMES_URL");
  // With the variables gone, the same button opens the file's address, so the environment is
  // looked up at each press and not kept from the first.
  pm->Policy();
  EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://example.net/p", "https://example.net/g",
                                                      "https://example.org/privacy"}));
}

struct PageCase {
  const char* name;
  const char* settings;  // nullptr: no settings file
  std::vector<std::string> opened;
  // An empty text means that no log line is checked for this case.
  const char* logged;
};

class WebPages : public Payout, public ::testing::WithParamInterface<PageCase> {};

TEST_P(WebPages, PolicyAndMoreGamesOpenTheirSettingsAddresses) {
  if (GetParam().settings) settings(GetParam().settings);
  enter();
  pm->Policy();
  pm->MoreGames();
  // The order counts: the policy page is pressed first, and an address that is refused leaves no
  // entry.
  EXPECT_EQ(opener->opened, GetParam().opened);
  if (*GetParam().logged) {
    EXPECT_TRUE(log.contains(GetParam().logged)) << GetParam().logged;
  }
}

// "onlyGames" shows that one missing address does not block the other. "notWeb" needs the
// delimiter j in its raw string, because the script text contains a closing bracket followed by a
// quote, which would end a plain one early.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebPages,
    ::testing::Values(
        PageCase{"both",
                 R"({"privacyPolicyUrl": "https://example.org/privacy", "moreGamesUrl": "https://example.org/games"})",
                 {"https://example.org/privacy", "https://example.org/games"},
                 ""},
        PageCase{"noFile", nullptr, {}, "no privacy-policy address is set"},
        PageCase{"onlyGames",
                 R"({"moreGamesUrl": "http://example.org/games"})",
                 {"http://example.org/games"},
                 "no privacy-policy address is set"},
        PageCase{"notWeb",
                 R"j({"privacyPolicyUrl": "file:///etc/passwd", "moreGamesUrl": "javascript:alert(1)"})j",
                 {},
                 "only http and https addresses are opened"},
        PageCase{"notText", R"({"privacyPolicyUrl": 7})", {}, "\"privacyPolicyUrl\" must be a text"},
        PageCase{"notJson", "{oops", {}, "is not a JSON object"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
