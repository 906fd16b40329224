/*
 * Holds the one installed backend and routes the static calls to it. openUrl() checks the address,
 * then looks for a backend, and only then calls open(). Installing another backend destroys the
 * previous one, so a pointer from current() must not be kept across install().
 */
#include "engine/platform/DeviceServices.hpp"

#include <cctype>

#include "engine/core/Log.hpp"
#include "engine/platform/UrlOpener.hpp"

namespace engine {

namespace {
std::unique_ptr<DeviceServices>& installed() {
  static std::unique_ptr<DeviceServices> services;
  return services;
}

}  // namespace

DeviceServices* DeviceServices::current() { return installed().get(); }

void DeviceServices::install(std::unique_ptr<DeviceServices> services) { installed() = std::move(services); }

// One rule for what may be opened, whoever opens it.
bool DeviceServices::isWebAddress(std::string_view url) { return UrlOpener::isWebAddress(url); }

bool DeviceServices::openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    // Quotes at most 80 characters, so a long refused text cannot flood the log.
    Log::error("device", "refused to open \"" + url.substr(0, 80) + "\": only http and https addresses are opened");
    return false;
  }
  DeviceServices* services = current();
  if (!services) {
    Log::warning("device", "nothing here opens addresses; not opened: " + url);
    return false;
  }
  return services->open(url);
}

bool DeviceServices::networkReachable() {
  const DeviceServices* services = current();
  return services && services->reachable();
}

}  // namespace engine
