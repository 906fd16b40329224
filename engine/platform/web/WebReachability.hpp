#pragma once
// The browser's reachability: the network can be reached while the browser says it is online
// (navigator.onLine), asked anew on every call.

#include "engine/platform/NetworkReachability.hpp"

namespace engine {

class WebReachability final : public NetworkReachability {
 public:
  bool isReachable() override;
};

}  // namespace engine
