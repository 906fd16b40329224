#pragma once
// What the three placements share: the SDK app key, a build setting (COATWORK_ADS_APP_KEY,
// 8 lowercase hexadecimal characters, checked when the build is configured), and the SDK of
// the running game. The key is handed to the SDK and never written to the log.

#include <string>

namespace engine {
class AdsSdk;
}

namespace game {

class AdsSettings {
 public:
  static const std::string& appKey();
  // The running game's SDK; nullptr, with one log line per process, when it has none.
  static engine::AdsSdk* sdk();
};

}  // namespace game
