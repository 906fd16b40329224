#pragma once
// The placement details an advertising SDK passes with a rewarded video's rewarded and
// clicked events. The game ignores them; a real SDK fills them from its dashboard.

#include <string>

namespace engine {

struct AdPlacementInfo {
  std::string placementName = "DefaultRewardedVideo";
  std::string rewardName = "Reward";
  int rewardAmount = 1;
};

}  // namespace engine
