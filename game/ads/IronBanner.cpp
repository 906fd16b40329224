/*
 * Drives the banner through the SDK of the running game. Waking initialises the SDK and subscribes
 * to its banner events; showing is a separate coroutine that requests the banner, waits and then
 * displays it. The SDK is looked up again at each use instead of being stored, and a missing one
 * turns the call into a no-op.
 */
#include "game/ads/IronBanner.hpp"

#include "engine/ads/AdsSdk.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/NetworkReachability.hpp"
#include "game/ads/AdsSettings.hpp"
#include "game/ui/UILevelCompleted.hpp"

namespace game {

IronBanner::IronBanner() {
  defineOperation("LoadBanner", [this] { LoadBanner(); });
  defineOperation("ShowBanner", [this] { ShowBanner(); });
  defineOperation("HIdeBanner", [this] { HIdeBanner(); });
  defineOperation("DestroyBanner", [this] { DestroyBanner(); });
}

void IronBanner::awake() {
  LoadBanner();
  // The hook captures nothing and searches for a banner when it is called, so it holds no pointer
  // to this component and does nothing if none is found.
  UILevelCompleted::hideBannerHook = [] {
    if (IronBanner* banner = engine::findObjectOfType<IronBanner>()) banner->HIdeBanner();
  };
}

void IronBanner::onDestroy() {
  // Asks the engine directly, not AdsSettings::sdk(), so that teardown without an SDK logs no
  // warning.
  if (engine::AdsSdk* sdk = engine::AdsSdk::current()) sdk->unsubscribeAll(this);
}

void IronBanner::LoadBanner() {
  engine::AdsSdk* sdk = AdsSettings::sdk();
  if (!sdk) return;
  sdk->init(AdsSettings::appKey(), {engine::AdsSdk::bannerUnit});
  sdk->setAdaptersDebug(true);
  // The banner's events have no reaction; they are subscribed so that the SDK has them.
  sdk->onBannerLoaded.subscribe(this, "BannerOnAdLoaded", [] {});
  sdk->onBannerLoadFailed.subscribe(this, "BannerOnAdLoadFailed", [](const engine::AdError&) {});
  sdk->onBannerClicked.subscribe(this, "BannerOnAdClicked", [] {});
  sdk->onBannerScreenPresented.subscribe(this, "BannerOnAdScreenPresented", [] {});
  sdk->onBannerScreenDismissed.subscribe(this, "BannerOnAdScreenDismissed", [] {});
  sdk->onBannerLeftApplication.subscribe(this, "BannerOnAdLeftApplication", [] {});
}

void IronBanner::ShowBanner() { engine::startRoutine(*this, bannerRoutine()); }

engine::Routine IronBanner::bannerRoutine() {
  if (!engine::NetworkReachability::reachable()) {
    engine::Log::info("ads", "Error. Check internet connection!");
    co_return;
  }
  engine::AdsSdk* sdk = AdsSettings::sdk();
  if (!sdk) co_return;
  sdk->loadBanner(engine::AdsSdk::BannerSize::Standard, engine::AdsSdk::BannerPosition::Bottom);
  // The delay is fixed and does not depend on the load's outcome, as the loaded and failed
  // handlers are empty.
  co_await engine::wait(displayDelaySeconds);
  // The SDK may have gone with the runtime while the routine waited.
  if (engine::AdsSdk* now = engine::AdsSdk::current()) now->displayBanner();
}

void IronBanner::HIdeBanner() {
  if (engine::AdsSdk* sdk = AdsSettings::sdk()) sdk->hideBanner();
}

void IronBanner::DestroyBanner() {
  if (engine::AdsSdk* sdk = AdsSettings::sdk()) sdk->destroyBanner();
}

}  // namespace game
