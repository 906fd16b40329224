/*
 * Carries out the main menu's actions by switching screens, resetting the coin balance, requesting
 * adverts and opening web pages. The constructor registers each public action under a name, and
 * screen changes go through show and hide, which look up the scene's MenuScreens anew on each
 * call. Only play spreads its work over time: it puts up the overlay, then leaves the load and the
 * advert requests to playRoutine.
 */
#include "game/rewards/payoutmanager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "game/ads/IronBanner.hpp"
#include "game/ads/IronInter.hpp"
#include "game/kit/DeploymentSettings.hpp"
#include "game/rewards/CoinRounding.hpp"
#include "game/rewards/coin_manager.hpp"
#include "game/ui/MenuScreens.hpp"

namespace game {

payoutmanager::payoutmanager() {
  // The names are plain strings, so renaming a method leaves the name its operation is registered
  // under as it was.
  defineOperation("OpenPayOutSelection", [this] { OpenPayOutSelection(); });
  defineOperation("ChackPayment", [this] { ChackPayment(); });
  defineOperation("PayOutSuccess", [this] { PayOutSuccess(); });
  defineOperation("play", [this] { play(); });
  defineOperation("ShowInst", [this] { ShowInst(); });
  defineOperation("Policy", [this] { Policy(); });
  defineOperation("MoreGames", [this] { MoreGames(); });
}

// The menu's screen stack fades its own screens; an object it does not hold is switched on
// or off.
void payoutmanager::show(const engine::Ref<engine::GameObject>& screen) {
  engine::GameObject* o = screen.get();
  if (!o) return;
  MenuScreens* screens = engine::findObjectOfType<MenuScreens>();
  if (!screens || !screens->show(*o)) o->setActive(true);
}

void payoutmanager::hide(const engine::Ref<engine::GameObject>& screen) {
  engine::GameObject* o = screen.get();
  if (!o) return;
  MenuScreens* screens = engine::findObjectOfType<MenuScreens>();
  if (!screens || !screens->hide(*o)) o->setActive(false);
}

void payoutmanager::OpenPayOutSelection() { show(PayoutSelection); }

void payoutmanager::ChackPayment() {
  // Cents have no exact binary form, so a bare >= on floats could miss a sum that should come to
  // exactly 30; the comparison is left to CoinRounding.
  if (CoinRounding::atLeast(coin_manager::coin, payoutThreshold)) {
    show(payoutpenal);
    hide(mainscreen);
  } else {
    show(nocoinpenal);
  }
}

void payoutmanager::PayOutSuccess() {
  coin_manager::setCoins(0.0f);
  // Brings back the main screen that ChackPayment hid when it opened the pay-out panel.
  show(mainscreen);
}

void payoutmanager::play() {
  hide(mainscreen);
  show(Loading);
  // The delay lives in a routine, so play itself does not wait and the overlay can be drawn
  // meanwhile.
  engine::startRoutine(*this, playRoutine());
}

engine::Routine payoutmanager::playRoutine() {
  co_await engine::wait(playDelaySeconds);
  engine::SceneManager::get().loadSceneAsync(gameplayScene);
  // The menu's placements still stand in this frame; the scene is replaced at its end.
  if (IronInter* inter = engine::findObjectOfType<IronInter>())
    inter->ShowInst();
  else
    engine::Log::info("menu", "no interstitial placement in the menu; the game starts without one");
  if (IronBanner* banner = engine::findObjectOfType<IronBanner>())
    banner->ShowBanner();
  else
    engine::Log::info("menu", "no banner placement in the menu; no banner requested");
}

void payoutmanager::ShowInst() {
  if (IronInter* inter = engine::findObjectOfType<IronInter>())
    inter->ShowInst();
  else
    engine::Log::info("menu", "no interstitial placement in the menu; no interstitial shown");
}

// The key selects the setting, while the second argument only words the log line, which names the
// entry to fill in when the address is empty.
void payoutmanager::openSetting(const char* key, const char* what) {
  const std::string url = DeploymentSettings::webPage(key);
  if (url.empty()) {
    engine::Log::warning(
        "menu", std::string("no ") + what + " address is set (\"" + key + "\" in settings.json); nothing is opened");
    return;
  }
  engine::UrlOpener::openUrl(url);
}

void payoutmanager::Policy() { openSetting("privacyPolicyUrl", "privacy-policy"); }

void payoutmanager::MoreGames() { openSetting("moreGamesUrl", "more-games"); }

}  // namespace game
