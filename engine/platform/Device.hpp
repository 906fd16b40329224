#pragma once
// Which platform the game runs as. On the desktop `--platform android|ios` runs the phone
// paths (touch input, the Android-only offers) with mouse presses turned into touches.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class PlatformKind { Desktop, Android, Ios };

class Device {
 public:
  static PlatformKind platform() { return platform_; }
  static void setPlatform(PlatformKind p) { platform_ = p; }
  static bool isMobile() { return platform_ != PlatformKind::Desktop; }
  static std::optional<PlatformKind> parsePlatform(std::string_view text);
  static const char* platformName(PlatformKind p);

 private:
  static inline PlatformKind platform_ = PlatformKind::Desktop;
};

}  // namespace engine
