#pragma once
// The advertising mediation SDK as the game sees it: initialisation with an app key and ad
// units, interstitials, banners and rewarded videos, and the events that report what they
// did. A real mediation SDK goes behind this interface as a subclass; the simulated network
// (SimulatedAdNetwork) is the one on the desktop. The composition root picks it and hands it
// to the AdsSystem, which makes it current().
//
// What callers may rely on:
//   - init may be called again at any time, also for another unit, without harm;
//   - the is-ready / is-available queries are true only when a show can happen now;
//   - every outcome arrives as an event, never as a return value; events are raised on the
//     main thread, during the frame (AdsSystem::advance), never inside the call that caused
//     them, whatever thread the SDK itself reported them on (post());
//   - a handler already subscribed under the same (owner, key) is not added again;
//   - the rewarded event comes once per video that earned its reward.
//
// Event order of a show: interstitial - opened, show succeeded (or show failed alone), then
// closed when dismissed; rewarded video - opened, started, ended, rewarded, then closed (a
// video closed before its end: opened, started, closed), or show failed alone.

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/AdError.hpp"
#include "engine/ads/AdEvent.hpp"
#include "engine/ads/AdPlacementInfo.hpp"

namespace engine {

class AdsSdk {
 public:
  // The SDK's standard banner (320 x 50 points) and where it goes on the screen.
  enum class BannerSize { Standard };
  enum class BannerPosition { Bottom, Top };

  // The ad unit names a game initialises.
  static constexpr const char* rewardedVideoUnit = "rewardedvideo";
  static constexpr const char* interstitialUnit = "interstitial";
  static constexpr const char* bannerUnit = "banner";

  AdsSdk() = default;
  virtual ~AdsSdk();
  AdsSdk(const AdsSdk&) = delete;
  AdsSdk& operator=(const AdsSdk&) = delete;

  // The SDK of the running game, or nullptr when this runtime has no advertising.
  static AdsSdk* current() { return current_; }
  static void setCurrent(AdsSdk* sdk) { current_ = sdk; }

  // An app key is 8 lowercase hexadecimal characters.
  static bool isValidAppKey(const std::string& key);

  // ---- operations --------------------------------------------------------------------------
  virtual void init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
  virtual void setAdaptersDebug(bool enabled) = 0;

  virtual bool isRewardedVideoAvailable() = 0;
  virtual void showRewardedVideo() = 0;

  virtual void loadInterstitial() = 0;
  virtual bool isInterstitialReady() = 0;
  virtual void showInterstitial() = 0;

  virtual void loadBanner(BannerSize size, BannerPosition position) = 0;
  virtual void displayBanner() = 0;
  virtual void hideBanner() = 0;
  virtual void destroyBanner() = 0;

  // Whether a full-screen advert covers the game now: the ads system then keeps the frame's
  // key presses from the game, as a phone's advert screen takes them.
  virtual bool fullScreenAdShowing() const { return false; }

  // ---- events ------------------------------------------------------------------------------
  AdEvent<> onRewardedVideoOpened;
  AdEvent<> onRewardedVideoClosed;
  AdEvent<bool> onRewardedVideoAvailabilityChanged;
  AdEvent<> onRewardedVideoStarted;
  AdEvent<> onRewardedVideoEnded;
  AdEvent<const AdPlacementInfo&> onRewardedVideoRewarded;
  AdEvent<const AdError&> onRewardedVideoShowFailed;
  AdEvent<const AdPlacementInfo&> onRewardedVideoClicked;

  AdEvent<> onInterstitialReady;
  AdEvent<const AdError&> onInterstitialLoadFailed;
  AdEvent<> onInterstitialShowSucceeded;
  AdEvent<const AdError&> onInterstitialShowFailed;
  AdEvent<> onInterstitialClicked;
  AdEvent<> onInterstitialOpened;
  AdEvent<> onInterstitialClosed;

  AdEvent<> onBannerLoaded;
  AdEvent<const AdError&> onBannerLoadFailed;
  AdEvent<> onBannerClicked;
  AdEvent<> onBannerScreenPresented;
  AdEvent<> onBannerScreenDismissed;
  AdEvent<> onBannerLeftApplication;

  // Removes every handler of `owner` from every event (a placement that is destroyed).
  void unsubscribeAll(const void* owner);

  // ---- the frame ----------------------------------------------------------------------------
  // Called once per frame on the main thread by the AdsSystem: the SDK's own timed work, then
  // the events posted since the last call, in the order they were posted.
  void frame(float dt);
  // Queues an event to be raised on the main thread; safe from any thread.
  void post(std::function<void()> raise);
  template <class... Args, class... Values>
  void raiseLater(AdEvent<Args...>& event, Values&&... values) {
    post([&event, ... v = std::forward<Values>(values)] { event.raise(v...); });
  }
  // Raises the queued events now (frame() does this; tests may call it).
  void deliverEvents();

 protected:
  // The SDK's own work of the frame (timers of the simulated network).
  virtual void advance(float /*dt*/) {}

 private:
  static inline AdsSdk* current_ = nullptr;
  std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
