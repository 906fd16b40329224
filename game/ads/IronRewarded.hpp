#pragma once
// The rewarded-video placement, one for the whole run: the first instance to wake keeps
// itself in Instance() and survives scene loads; any later one (a scene that brings its own)
// destroys its object when it wakes, and requests keep reaching the first.
//
// A request stores the kind of reward in RewardType ("SkipWall", "Dubble", or what a scene
// binding passes) and shows a video when the SDK has one available; with none, it runs init()
// again and shows nothing, grants nothing. The two requests behind the player's own buttons
// (SkipWall, behind the skip-wall button, and Dubble, behind the double-reward button) also
// tell the player why nothing plays, in the run's toast: "No connection" when the device has
// no network, otherwise "No video right now — try again in a moment". Requests the player did
// not make (the next button's forced video, scene bindings) say nothing. A video shown without
// a kind of its own (the next button's forced video, ShowRewarded) grants nothing, and a kind
// is used up by the video that earns it: a bought reward is paid once.
//
// When a video has earned its reward, the scene's level controller (the active component
// registered as "GameplayController") is found and its operation "afterSkipWallVideoReward"
// (for "SkipWall") or "dubbleCollect" (for "Dubble") is called; any other kind, or none,
// grants nothing, and a reward that arrives with no level controller in the scene (the main
// menu) is dropped with a log line. The comparison is exact.

#include <string>

#include "engine/ads/AdPlacementInfo.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace game {

class IronRewarded : public engine::Component {
 public:
  IronRewarded();

  // The live instance, or nullptr until the first one wakes.
  static IronRewarded* Instance() { return instance_.get(); }

  static constexpr const char* skipWallReward = "SkipWall";
  static constexpr const char* doubleReward = "Dubble";
  // Where rewards go: the level controller's registered type and its operations.
  static constexpr const char* receiverType = "GameplayController";
  static constexpr const char* skipWallOperation = "afterSkipWallVideoReward";
  static constexpr const char* doubleOperation = "dubbleCollect";

  std::string RewardType;

  void SkipWall();
  void Dubble();
  void ShowVideoAds(const std::string& rt);
  // A rewarded video of no kind (it grants nothing) when one is available; otherwise init()
  // again.
  void ShowVideoAd();
  // A rewarded video of no kind when available; otherwise an interstitial (IronInter.ShowInst)
  // and init().
  void ShowRewarded();
  void ShowInterstial();
  // Initialises the SDK for the unit "rewardedvideo" with adapter debug logging and
  // subscribes the rewarded-video handlers (each once, however often this runs).
  void init();

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  // Shows a video for the kind in RewardType when one is available; otherwise init() again.
  void showVideo();
  void rewarded(const engine::AdPlacementInfo& placement);
  // The toast for a player's request that cannot play (nothing when a video is available).
  static void tellWhyNoVideo();
  static void showInterstitial();

  static inline engine::Ref<IronRewarded> instance_;
};

}  // namespace game
