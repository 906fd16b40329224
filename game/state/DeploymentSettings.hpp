#pragma once
// The deployment settings of the data folder's settings.json, a JSON object written by
// whoever deploys the game, such as
//   {"privacyPolicyUrl": "https://example.org/privacy", "moreGamesUrl": "https://example.org/games"}
// A missing file or key reads as empty. A file that is not a JSON object, or a key that is not
// a text, reads as empty with a log line naming the file (never the value).

#include <string>

namespace game {

class DeploymentSettings {
 public:
  static constexpr const char* privacyPolicyUrl = "privacyPolicyUrl";
  static constexpr const char* moreGamesUrl = "moreGamesUrl";

  // The text under `key`, read from the file at each call.
  static std::string text(const std::string& key);
};

}  // namespace game
