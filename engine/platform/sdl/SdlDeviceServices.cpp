/*
 * Opens addresses through SDL and scans the system's interface list for a running one that is not
 * loopback.
 */
#include "engine/platform/sdl/SdlDeviceServices.hpp"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include "engine/core/Log.hpp"

namespace engine {

bool SdlDeviceServices::open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::warning("device", "could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

bool SdlDeviceServices::reachable() const {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  // The loop stops at the first match instead of returning, so the list is freed on that path too.
  for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
    const unsigned flags = a->ifa_flags;
    up = a->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

}  // namespace engine
