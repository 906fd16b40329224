#pragma once
// The settings a deployment of the game sets, not the player: the install-attribution key,
// the base address of the publisher's configuration server, and the two web pages the main
// menu opens. Each is read, first found wins, from
//   - the command line (--config-url, for the address alone; main sets commandLineConfigUrl),
//   - the environment (COATWORK_ATTRIBUTION_KEY, COATWORK_CONFIG_URL,
//     COATWORK_PRIVACY_POLICY_URL, COATWORK_MORE_GAMES_URL),
//   - settings.json in the data folder ("attributionKey", "configUrl", "privacyPolicyUrl",
//     "moreGamesUrl").
// All are empty by default: with no address the kit keeps its stored configuration and
// downloads nothing, and the menu opens no page. A value that cannot be used is logged and
// left empty; the attribution key itself is never logged. (The pages' addresses are checked
// when they are opened: engine::UrlOpener opens http and https alone.)

#include <string>
#include <string_view>

namespace game {

class DeploymentSettings {
 public:
  std::string attributionKey;
  std::string configUrl;
  std::string privacyPolicyUrl;
  std::string moreGamesUrl;

  // Reads every setting now.
  static DeploymentSettings read();
  // One of the menu's web pages ("privacyPolicyUrl" or "moreGamesUrl"), read now from the
  // environment or settings.json, without the other settings.
  static std::string webPage(const char* key);

  // The application's package identifier, for its store page: COATWORK_PACKAGE_ID, else
  // "packageId" in settings.json, else defaultPackageIdentifier. One that is not a package
  // identifier is logged and the default used.
  static std::string packageIdentifier();
  static constexpr const char* defaultPackageIdentifier = "com.coatwork.game";

  // Whether `url` can be the configuration base address: an https address (plain http to a
  // loopback host alone) with no query or fragment, since the kit appends its own. `why`
  // says what is wrong.
  static bool usableConfigUrl(std::string_view url, std::string* why = nullptr);

  // --config-url, set by the command line before the kit starts.
  static inline std::string commandLineConfigUrl;
};

}  // namespace game
