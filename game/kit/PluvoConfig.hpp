#pragma once
// The start-up settings handed to the publisher kit. The install-attribution key is a
// deployment setting (see DeploymentSettings): empty by default, and never logged.

#include <string>

namespace game {

struct PluvoConfig {
  std::string appKey;
  std::string bannerAdUnitId;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string tenjinApiKey;
  std::string gameAnalyticsGameKey;
  std::string gameAnalyticsGameSecret;

  // This game's settings: no app key, no ad units, the deployment's attribution key.
  static PluvoConfig forThisGame();
};

}  // namespace game
