/*
 * Turns SDK callbacks into a list of strings that a test can compare in one go. The constructor
 * subscribes one handler per event, with the log itself as owner, and each handler appends to the
 * same list. Tests then read the list whole, count one name in it, or take it to start afresh, and
 * the destructor removes the handlers by that owner.
 */
#pragma once
// Records every event of an advertising SDK as a short name, in the order they are raised:
// "int.opened", "int.loadFailed(1)", "rv.available(true)", "rv.rewarded", "banner.loaded".
// The number in brackets is the error's code.

#include <string>
#include <vector>

#include "engine/ads/AdsSdk.hpp"

namespace testsupport {

class AdEventLog {
 public:
  explicit AdEventLog(engine::AdsSdk& sdk) : sdk_(sdk) {
    auto note = [this](std::string s) { events_.push_back(std::move(s)); };
    // Builds a handler for one failure event: "int.loadFailed" with code 1 becomes
    // "int.loadFailed(1)". It keeps only the pointer to the name, which is fine for the string
    // literals passed below.
    auto err = [note](const char* what) {
      return [note, what](const engine::AdError& e) { note(std::string(what) + "(" + std::to_string(e.code) + ")"); };
    };
    sdk.onRewardedVideoOpened.subscribe(this, "log", [note] { note("rv.opened"); });
    sdk.onRewardedVideoClosed.subscribe(this, "log", [note] { note("rv.closed"); });
    sdk.onRewardedVideoAvailabilityChanged.subscribe(
        this, "log", [note](bool a) { note(std::string("rv.available(") + (a ? "true" : "false") + ")"); });
    sdk.onRewardedVideoStarted.subscribe(this, "log", [note] { note("rv.started"); });
    sdk.onRewardedVideoEnded.subscribe(this, "log", [note] { note("rv.ended"); });
    // The placement details are dropped, so rewards for different placements log the same text.
    sdk.onRewardedVideoRewarded.subscribe(this, "log", [note](const engine::AdPlacementInfo&) { note("rv.rewarded"); });
    sdk.onRewardedVideoShowFailed.subscribe(this, "log", err("rv.showFailed"));
    sdk.onRewardedVideoClicked.subscribe(this, "log", [note](const engine::AdPlacementInfo&) { note("rv.clicked"); });
    sdk.onInterstitialReady.subscribe(this, "log", [note] { note("int.ready"); });
    sdk.onInterstitialLoadFailed.subscribe(this, "log", err("int.loadFailed"));
    sdk.onInterstitialShowSucceeded.subscribe(this, "log", [note] { note("int.showSucceeded"); });
    sdk.onInterstitialShowFailed.subscribe(this, "log", err("int.showFailed"));
    sdk.onInterstitialClicked.subscribe(this, "log", [note] { note("int.clicked"); });
    sdk.onInterstitialOpened.subscribe(this, "log", [note] { note("int.opened"); });
    sdk.onInterstitialClosed.subscribe(this, "log", [note] { note("int.closed"); });
    sdk.onBannerLoaded.subscribe(this, "log", [note] { note("banner.loaded"); });
    sdk.onBannerLoadFailed.subscribe(this, "log", err("banner.loadFailed"));
    sdk.onBannerClicked.subscribe(this, "log", [note] { note("banner.clicked"); });
    sdk.onBannerScreenPresented.subscribe(this, "log", [note] { note("banner.screenPresented"); });
    sdk.onBannerScreenDismissed.subscribe(this, "log", [note] { note("banner.screenDismissed"); });
    sdk.onBannerLeftApplication.subscribe(this, "log", [note] { note("banner.leftApplication"); });
  }
  ~AdEventLog() {
    // Only addresses are compared first, so an SDK that is no longer current is not touched
    // through the reference.
    if (engine::AdsSdk::current() == &sdk_) sdk_.unsubscribeAll(this);
  }
  // The handlers hold this object's address, so a copy would not receive events.
  AdEventLog(const AdEventLog&) = delete;
  AdEventLog& operator=(const AdEventLog&) = delete;

  // The events since the last take, and forgets them.
  std::vector<std::string> take() {
    auto out = std::move(events_);
    // A moved-from vector has unspecified contents, so clearing it guarantees an empty start.
    events_.clear();
    return out;
  }
  // A reference to the live list: later events and take() change what it shows.
  const std::vector<std::string>& all() const { return events_; }
  // Matches the whole string, so "int.loadFailed" does not count an entry "int.loadFailed(1)".
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& e : events_) n += e == name ? 1 : 0;
    return n;
  }

 private:
  engine::AdsSdk& sdk_;
  std::vector<std::string> events_;
};

}  // namespace testsupport
