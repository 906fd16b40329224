#include "game/ads/IronRewarded.hpp"

#include <utility>

#include "engine/ads/AdsSdk.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/NetworkReachability.hpp"
#include "game/ads/AdsSettings.hpp"
#include "game/ads/IronInter.hpp"
#include "game/ui/Toast.hpp"

namespace game {

namespace {

// The scene's level controller, found by its registered name: the placement stays below the
// level and does not know its class.
engine::Component* levelController() {
  for (const auto& o : engine::SceneManager::get().objects()) {
    // Objects already queued for destruction can still be in the list, so they are passed over
    // along with inactive ones; a reward must not go to a level that is being torn down.
    if (o->destroyQueued() || !o->activeInHierarchy()) continue;
    for (const auto& c : o->components())
      if (c->typeName() == IronRewarded::receiverType && c->isActiveAndEnabled() && !c->destroyed()) return c.get();
  }
  return nullptr;
}

}  // namespace

// Registers the parameterless requests under text names, so they can be called by name.
// ShowVideoAds, which needs a kind, is not among them.
IronRewarded::IronRewarded() {
  defineOperation("SkipWall", [this] { SkipWall(); });
  defineOperation("Dubble", [this] { Dubble(); });
  defineOperation("ShowVideoAd", [this] { ShowVideoAd(); });
  defineOperation("ShowRewarded", [this] { ShowRewarded(); });
  defineOperation("ShowInterstial", [this] { ShowInterstial(); });
  defineOperation("init", [this] { init(); });
}

void IronRewarded::awake() {
  if (IronRewarded* live = instance_.get(); live && live != this) {
    // The whole object goes, not just this component, and the early return leaves instance_
    // pointing at the first one.
    engine::destroy(&gameObject());
    return;
  }
  instance_ = this;
  engine::SceneManager::get().dontDestroyOnLoad(&gameObject());
}

void IronRewarded::start() {
  if (Instance() != this) return;  // a duplicate on its way out
  init();
}

void IronRewarded::onDestroy() {
  // The reward handler captures this, so it must be gone before the component is. The SDK is
  // looked up again because there may be none by now.
  if (engine::AdsSdk* sdk = engine::AdsSdk::current()) sdk->unsubscribeAll(this);
}

void IronRewarded::init() {
  engine::AdsSdk* sdk = AdsSettings::sdk();
  if (!sdk) return;
  sdk->init(AdsSettings::appKey(), {engine::AdsSdk::rewardedVideoUnit});
  sdk->setAdaptersDebug(true);
  sdk->onRewardedVideoOpened.subscribe(this, "RewardedVideoOnAdOpened", [] {});
  sdk->onRewardedVideoClosed.subscribe(this, "RewardedVideoOnAdClosed", [] {});
  sdk->onRewardedVideoAvailabilityChanged.subscribe(this, "RewardedVideoOnAdAvailable", [](bool) {});
  sdk->onRewardedVideoStarted.subscribe(this, "RewardedVideoOnAdStarted", [] {});
  sdk->onRewardedVideoEnded.subscribe(this, "RewardedVideoOnAdEnded", [] {});
  // This is the one handler that acts; the empty ones leave RewardType as it was when a video
  // closes or fails to show.
  sdk->onRewardedVideoRewarded.subscribe(this, "RewardedVideoOnAdRewarded",
                                         [this](const engine::AdPlacementInfo& p) { rewarded(p); });
  sdk->onRewardedVideoShowFailed.subscribe(this, "RewardedVideoOnAdShowFailed", [](const engine::AdError&) {});
  sdk->onRewardedVideoClicked.subscribe(this, "RewardedVideoOnAdClicked", [](const engine::AdPlacementInfo&) {});
}

void IronRewarded::SkipWall() {
  RewardType = skipWallReward;
  tellWhyNoVideo();
  showVideo();
}

void IronRewarded::Dubble() {
  RewardType = doubleReward;
  tellWhyNoVideo();
  showVideo();
}

void IronRewarded::tellWhyNoVideo() {
  engine::AdsSdk* sdk = AdsSettings::sdk();
  if (sdk && sdk->isRewardedVideoAvailable()) return;
  // The player pressed a button for a video that cannot play: say why, then ask as always
  // (the request re-initialises the placement).
  Toast::show(engine::NetworkReachability::reachable() ? Toast::noVideo : Toast::noConnection);
}

void IronRewarded::ShowVideoAds(const std::string& rt) {
  RewardType = rt;
  showVideo();
}

void IronRewarded::ShowVideoAd() {
  // The next button's forced video is the game's, not a reward the player bought: it must not
  // pay the kind bought last (the double reward again, and the level reloaded a second time;
  // a skipped wall on the new level).
  RewardType.clear();
  showVideo();
}

void IronRewarded::showVideo() {
  engine::AdsSdk* sdk = AdsSettings::sdk();
  if (!sdk) return;
  if (sdk->isRewardedVideoAvailable()) {
    sdk->showRewardedVideo();
    return;
  }
  init();
}

void IronRewarded::ShowRewarded() {
  RewardType.clear();  // a video of no kind of its own, as the forced one
  engine::AdsSdk* sdk = AdsSettings::sdk();
  if (!sdk) return;
  if (sdk->isRewardedVideoAvailable()) {
    sdk->showRewardedVideo();
    return;
  }
  showInterstitial();
  init();
}

void IronRewarded::ShowInterstial() { showInterstitial(); }

void IronRewarded::showInterstitial() {
  if (IronInter* inter = engine::findObjectOfType<IronInter>())
    inter->ShowInst();
  else
    engine::Log::info("ads", "no interstitial placement in this scene; no interstitial shown");
}

void IronRewarded::rewarded(const engine::AdPlacementInfo& /*placement*/) {
  // A bought reward is paid once: the kind is used up by its video.
  const std::string kind = std::exchange(RewardType, std::string());
  const char* operation = nullptr;
  if (kind == skipWallReward)
    operation = skipWallOperation;
  else if (kind == doubleReward)
    operation = doubleOperation;
  if (!operation) return;
  engine::Component* controller = levelController();
  if (!controller) {
    engine::Log::info("ads", "a \"" + kind + "\" reward arrived with no level in the scene; dropped");
    return;
  }
  controller->callOperation(operation);
}

}  // namespace game
