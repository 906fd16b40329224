#include "engine/platform/DeviceFacts.hpp"

#include <cstdint>
#include <cstdio>
#include <random>

namespace engine {
namespace {

// Knows the build's version and nothing of the device.
class UnknownDevice final : public DeviceFacts {
 public:
  std::string model() const override { return "unknown"; }
  std::string operatingSystem() const override { return "unknown"; }
  std::string locale() const override { return ""; }
  bool requestAdvertisingIdentifier(std::function<void(std::string)>) override { return false; }
};

std::unique_ptr<DeviceFacts>& installed() {
  static std::unique_ptr<DeviceFacts> facts;
  return facts;
}

}  // namespace

std::string DeviceFacts::appVersion() const { return COATWORK_VERSION; }

std::string DeviceFacts::newDeviceIdentifier() const {
  // The system's entropy, not the game's seedable generator: two installations started with
  // the same --seed must still get different identifiers.
  std::random_device entropy;
  unsigned char b[16];
  for (int i = 0; i < 16; i += 4) {
    const std::uint32_t r = entropy();
    for (int k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(r >> (8 * k));
  }
  b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);  // the RFC 4122 variant
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

void DeviceFacts::install(std::unique_ptr<DeviceFacts> facts) { installed() = std::move(facts); }

DeviceFacts& DeviceFacts::current() {
  static UnknownDevice unknown;
  DeviceFacts* facts = installed().get();
  return facts ? *facts : unknown;
}

}  // namespace engine
