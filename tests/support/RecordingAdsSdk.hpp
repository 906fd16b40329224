#pragma once
// An advertising SDK that only records what it is told ("init(interstitial)", "debug(on)",
// "loadInterstitial", "showInterstitial", "loadBanner(standard,bottom)", ...) and answers the
// readiness questions from two flags. Tests raise its events themselves.

#include <string>
#include <vector>

#include "engine/ads/AdsSdk.hpp"

namespace testsupport {

class RecordingAdsSdk final : public engine::AdsSdk {
 public:
  bool interstitialReady = false;
  bool rewardedAvailable = false;

  void init(const std::string& appKey, const std::vector<std::string>& adUnits) override {
    lastKey = appKey;
    std::string units;
    for (const auto& u : adUnits) units += (units.empty() ? "" : ",") + u;
    note("init(" + units + ")");
  }
  void setAdaptersDebug(bool enabled) override { note(enabled ? "debug(on)" : "debug(off)"); }
  bool isRewardedVideoAvailable() override { return rewardedAvailable; }
  void showRewardedVideo() override { note("showRewardedVideo"); }
  void loadInterstitial() override { note("loadInterstitial"); }
  bool isInterstitialReady() override { return interstitialReady; }
  void showInterstitial() override { note("showInterstitial"); }
  void loadBanner(BannerSize size, BannerPosition position) override {
    note(std::string("loadBanner(") + (size == BannerSize::Standard ? "standard" : "?") + "," +
         (position == BannerPosition::Bottom ? "bottom" : "top") + ")");
  }
  void displayBanner() override { note("displayBanner"); }
  void hideBanner() override { note("hideBanner"); }
  void destroyBanner() override { note("destroyBanner"); }

  // The calls since the last take, and forgets them.
  std::vector<std::string> take() {
    auto out = std::move(calls);
    calls.clear();
    return out;
  }

  std::vector<std::string> calls;
  std::string lastKey;

 private:
  void note(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace testsupport
