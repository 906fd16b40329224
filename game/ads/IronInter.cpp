/*
 * Keeps an interstitial requested and shows it when asked. Starting initialises the SDK,
 * subscribes to its events and at once tries to show; the handlers for a failed load, a failed
 * show and a closed advert each request another.
 */
#include "game/ads/IronInter.hpp"

#include "engine/ads/AdsSdk.hpp"
#include "engine/core/Log.hpp"
#include "game/ads/AdsSettings.hpp"

namespace game {

IronInter::IronInter() {
  defineOperation("ShowInst", [this] { ShowInst(); });
  defineOperation("LoadInterstitialButtonClicked", [this] { LoadInterstitialButtonClicked(); });
  defineOperation("init", [this] { init(); });
}

void IronInter::start() {
  init();
  ShowInst();
}

void IronInter::onDestroy() {
  // Some handlers capture this, so they must be removed before the component goes.
  if (engine::AdsSdk* sdk = engine::AdsSdk::current()) sdk->unsubscribeAll(this);
}

void IronInter::init() {
  engine::AdsSdk* sdk = AdsSettings::sdk();
  if (!sdk) return;
  sdk->init(AdsSettings::appKey(), {engine::AdsSdk::interstitialUnit});
  sdk->setAdaptersDebug(true);
  LoadInterstitialButtonClicked();
  // Readiness triggers nothing: an advert that arrives after ShowInst has run waits for the next
  // ShowInst call.
  sdk->onInterstitialReady.subscribe(this, "InterstitialOnAdReady", [] {});
  sdk->onInterstitialLoadFailed.subscribe(this, "InterstitialOnAdLoadFailed",
                                          [this](const engine::AdError&) { LoadInterstitialButtonClicked(); });
  sdk->onInterstitialShowSucceeded.subscribe(this, "InterstitialOnAdShowSucceeded", [] {});
  sdk->onInterstitialShowFailed.subscribe(this, "InterstitialOnAdShowFailed",
                                          [this](const engine::AdError&) { LoadInterstitialButtonClicked(); });
  sdk->onInterstitialClicked.subscribe(this, "InterstitialOnAdClicked", [] {});
  sdk->onInterstitialOpened.subscribe(this, "InterstitialOnAdOpened",
                                      [] { engine::Log::info("ads", "an interstitial opened"); });
  // A closed advert has been used up, so the next is requested now to be ready for a later
  // ShowInst.
  sdk->onInterstitialClosed.subscribe(this, "InterstitialOnAdClosed", [this] { LoadInterstitialButtonClicked(); });
}

void IronInter::LoadInterstitialButtonClicked() {
  if (engine::AdsSdk* sdk = AdsSettings::sdk()) sdk->loadInterstitial();
}

void IronInter::ShowInst() {
  engine::AdsSdk* sdk = AdsSettings::sdk();
  if (!sdk) return;
  // Only an advert that is already loaded is shown; otherwise this call just requests one and
  // returns without showing.
  if (sdk->isInterstitialReady()) {
    sdk->showInterstitial();
    return;
  }
  LoadInterstitialButtonClicked();
  init();
}

}  // namespace game
