/*
 * Pays for a completed level and moves on to the next, along two paths: the next button, which
 * counts presses and asks for adverts, and the double reward. Both end in changeToNextLevel(),
 * which sets leaving_, and both return at once when it is set. The press count lives in the level
 * controller's field and is written to the preferences at each change.
 */
#include "game/level/LevelRewards.hpp"

#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/NetworkReachability.hpp"
#include "engine/platform/Prefs.hpp"
#include "game/ads/IronBanner.hpp"
#include "game/ads/IronInter.hpp"
#include "game/ads/IronRewarded.hpp"
#include "game/rewards/coin_manager.hpp"
#include "game/state/Var.hpp"
#include "game/ui/SoundSingleton.hpp"
#include "game/ui/Toast.hpp"

namespace game {

namespace {

void playSound(const char* name) {
  if (SoundSingleton* s = SoundSingleton::Instance()) s->playSound(name);
}

}  // namespace

void LevelRewards::start() {
  coin_manager::loadBalance();
  showCoins();
  adcount_ = engine::Prefs::getInt(adcountKey, 0);
}

void LevelRewards::didSelectLevelCompletedNext() {
  if (leaving_) return;
  ++adcount_;
  engine::Prefs::setInt(adcountKey, adcount_);
  // With 7 stored, this press makes 8: the count goes back to 0 even when there is no
  // rewarded-video object, and no interstitial is asked for in that case either.
  if (adcount_ == videoEveryPresses) {
    if (IronRewarded* video = IronRewarded::Instance())
      video->ShowVideoAd();
    else
      engine::Log::info("level", "no rewarded-video placement; no video shown");
    adcount_ = 0;
    engine::Prefs::setInt(adcountKey, 0);
  } else if (IronInter* inter = engine::findObjectOfType<IronInter>()) {
    inter->ShowInst();
  }
  startBanner();
  // Without a network just the payment is left out; the press has been counted and the level still
  // changes.
  if (engine::NetworkReachability::reachable())
    coin_manager::addCoins(nextReward);
  else {
    engine::Log::info("level", noNetworkMessage);
    Toast::show(noNetworkMessage);  // the player sees why the level paid nothing
  }
  changeToNextLevel();
}

void LevelRewards::DubbleVideo() {
  if (IronRewarded* video = IronRewarded::Instance()) video->Dubble();
}

void LevelRewards::dubbleCollect() {
  if (leaving_) return;
  startBanner();
  coin_manager::addCoins(doubleReward);
  changeToNextLevel();
}

void LevelRewards::SkipWallVideo() {
  if (IronRewarded* video = IronRewarded::Instance()) video->SkipWall();
}

void LevelRewards::home() {
  engine::SceneManager::get().loadSceneAsync("mainmenu");
  if (IronBanner* banner = engine::findObjectOfType<IronBanner>()) banner->HIdeBanner();
  if (IronInter* inter = engine::findObjectOfType<IronInter>()) inter->ShowInst();
}

void LevelRewards::showCoins() {
  if (!coinText_) return;
  // A label with a coin_manager of its own counts up to the new balance.
  if (coinText_->gameObject().getComponent<coin_manager>()) return;
  coinText_->text = coin_manager::label();
}

void LevelRewards::testshow() {
  if (!coinText_) return;
  // The balance as the float holds it: the fewest digits that read back as the same value
  // (what std::to_chars gives, written so that every standard library here has it).
  const float coin = coin_manager::coin;
  // Nine significant digits identify any finite float, so the loop ends on an exact match: 0.12
  // fails with one digit ("0.1") and stops at two.
  char buffer[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(coin));
    if (std::strtof(buffer, nullptr) == coin) break;
  }
  coinText_->text = buffer;
}

void LevelRewards::startBanner() {
  if (IronBanner* banner = engine::findObjectOfType<IronBanner>()) banner->ShowBanner();
}

// Callers add the coins first, so showCoins() has the new balance to show. Nothing here clears
// leaving_ again.
void LevelRewards::changeToNextLevel() {
  showCoins();
  playSound("next");
  leaving_ = true;
  Var::ChangeScene("GameplayScene", changeSceneColor, changeSceneDamp);
}

}  // namespace game
