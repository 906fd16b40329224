/*
 * Converts between platform kinds and their lowercase names.
 */
#include "engine/platform/Device.hpp"

namespace engine {

// The match is exact and case-sensitive: "Android" gives nullopt.
std::optional<PlatformKind> Device::parsePlatform(std::string_view text) {
  if (text == "desktop") return PlatformKind::Desktop;
  if (text == "android") return PlatformKind::Android;
  if (text == "ios") return PlatformKind::Ios;
  return std::nullopt;
}

const char* Device::platformName(PlatformKind p) {
  switch (p) {
    case PlatformKind::Android: return "android";
    case PlatformKind::Ios: return "ios";
    // Desktop shares the final return with values outside the enum.
    case PlatformKind::Desktop: break;
  }
  return "desktop";
}

}  // namespace engine
