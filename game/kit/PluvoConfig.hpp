#pragma once
// The start-up settings handed to the publisher kit. The install-attribution key is a
// deployment setting: it is read from the environment (COATWORK_ATTRIBUTION_KEY) or the
// data folder's settings.json ("attributionKey"), is empty by default, and is never logged.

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

  // This game's settings, with the deployment key read from where it is configured.
  static PluvoConfig forThisGame();
  static std::string deploymentAttributionKey();
};

}  // namespace game
