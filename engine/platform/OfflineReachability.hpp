#pragma once
// No network, whatever the device has: `--offline` installs it, to play the game's offline
// paths on a connected machine.

#include "engine/platform/NetworkReachability.hpp"

namespace engine {

class OfflineReachability final : public NetworkReachability {
 public:
  bool isReachable() override { return false; }
};

}  // namespace engine
