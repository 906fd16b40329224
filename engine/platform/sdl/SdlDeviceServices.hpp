#pragma once
// The desktop's device services: addresses open in the user's browser through SDL, and the
// network counts as reachable while some interface other than loopback is up and running.

#include "engine/platform/DeviceServices.hpp"

namespace engine {

class SdlDeviceServices final : public DeviceServices {
 protected:
  bool open(const std::string& url) override;
  bool reachable() const override;
};

}  // namespace engine
