#pragma once
// The publisher's services kit. Its static state exists from the first use: until the kit
// starts, the current configuration document is a default one, so every tuning value reads
// as its built-in default.

#include "game/kit/RemoteConfig.hpp"
#include "game/kit/PluvoGameConfig.hpp"

namespace game {

class Pluvo {
 public:
  // The current document's game_settings; never empty.
  static const PluvoGameConfig& gameConfig() { return _remoteConfig.game_settings; }
  static const RemoteConfig& remoteConfig() { return _remoteConfig; }
  // Makes a document current (the kit's loads do this; tests use it to set tuning values).
  static void setRemoteConfig(RemoteConfig config) { _remoteConfig = std::move(config); }
  static void resetRemoteConfig() { _remoteConfig = RemoteConfig{}; }

 private:
  static inline RemoteConfig _remoteConfig{};
};

}  // namespace game
