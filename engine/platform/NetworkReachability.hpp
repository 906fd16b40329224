#pragma once
// Whether the device can reach a network at all (not whether a server answers): what the
// game asks before it requests a banner or pays a reward that needs the network. The answer
// is asked anew on every call, so a cable pulled mid-game shows at the next question.
//
// The platform's implementation is installed by the composition root: on the desktop it is
// DesktopReachability (engine/platform/sdl), or OfflineReachability with `--offline`. With
// none installed the device counts as offline.

#include <memory>

namespace engine {

class NetworkReachability {
 public:
  virtual ~NetworkReachability() = default;
  virtual bool isReachable() = 0;

  // The installed implementation's answer; false when none is installed.
  static bool reachable();
  static void install(std::shared_ptr<NetworkReachability> reachability);
  static NetworkReachability* installed();

 private:
  static inline std::shared_ptr<NetworkReachability> installed_;
};

}  // namespace engine
