/*
 * The part common to every SDK: an app key check, removal of an owner's handlers, and the queue
 * that carries events to the main thread. post() stores closures under queueMutex_; frame() runs
 * the subclass's advance() and then deliverEvents(), which empties the queue and calls them.
 */
#include "engine/ads/AdsSdk.hpp"

namespace engine {

AdsSdk::~AdsSdk() {
  // Clears the pointer only if it still refers to this object, so destroying a replaced SDK leaves
  // its successor current.
  if (current_ == this) current_ = nullptr;
}

// Checks form only: "12ab34cd" passes, while "12AB34CD" fails at its first capital.
bool AdsSdk::isValidAppKey(const std::string& key) {
  if (key.size() != 8) return false;
  for (char c : key)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The list is kept by hand: an event added to the class needs a line here too, or a destroyed
// owner's handlers stay subscribed to it.
void AdsSdk::unsubscribeAll(const void* owner) {
  onRewardedVideoOpened.unsubscribeAll(owner);
  onRewardedVideoClosed.unsubscribeAll(owner);
  onRewardedVideoAvailabilityChanged.unsubscribeAll(owner);
  onRewardedVideoStarted.unsubscribeAll(owner);
  onRewardedVideoEnded.unsubscribeAll(owner);
  onRewardedVideoRewarded.unsubscribeAll(owner);
  onRewardedVideoShowFailed.unsubscribeAll(owner);
  onRewardedVideoClicked.unsubscribeAll(owner);
  onInterstitialReady.unsubscribeAll(owner);
  onInterstitialLoadFailed.unsubscribeAll(owner);
  onInterstitialShowSucceeded.unsubscribeAll(owner);
  onInterstitialShowFailed.unsubscribeAll(owner);
  onInterstitialClicked.unsubscribeAll(owner);
  onInterstitialOpened.unsubscribeAll(owner);
  onInterstitialClosed.unsubscribeAll(owner);
  onBannerLoaded.unsubscribeAll(owner);
  onBannerLoadFailed.unsubscribeAll(owner);
  onBannerClicked.unsubscribeAll(owner);
  onBannerScreenPresented.unsubscribeAll(owner);
  onBannerScreenDismissed.unsubscribeAll(owner);
  onBannerLeftApplication.unsubscribeAll(owner);
}

void AdsSdk::frame(float dt) {
  // Runs first, so events posted by the SDK's timers go out in this same frame.
  advance(dt);
  deliverEvents();
}

void AdsSdk::post(std::function<void()> raise) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back(std::move(raise));
}

void AdsSdk::deliverEvents() {
  // Handlers may call the SDK, which may post more events: those wait for the next frame,
  // so a handler that reloads on every failure cannot spin within one frame.
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(queueMutex_);
    // Handlers run after the lock is released, because one that calls post() would otherwise lock
    // the same non-recursive mutex twice.
    due.swap(queue_);
  }
  for (auto& raise : due) raise();
}

}  // namespace engine
