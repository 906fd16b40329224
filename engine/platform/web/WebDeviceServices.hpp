#pragma once
// The browser's device services: an address opens in a new tab that cannot reach back into
// the game's page (noopener); the network is reachable while the browser says it is online.

#include "engine/platform/DeviceServices.hpp"

namespace engine {

class WebDeviceServices final : public DeviceServices {
 protected:
  bool open(const std::string& url) override;
  bool reachable() const override;
};

}  // namespace engine
