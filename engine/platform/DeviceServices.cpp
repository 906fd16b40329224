#include "engine/platform/DeviceServices.hpp"

#include <cctype>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
std::unique_ptr<DeviceServices>& installed() {
  static std::unique_ptr<DeviceServices> services;
  return services;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

DeviceServices* DeviceServices::current() { return installed().get(); }

void DeviceServices::install(std::unique_ptr<DeviceServices> services) { installed() = std::move(services); }

bool DeviceServices::isWebAddress(std::string_view url) {
  std::size_t rest = 0;
  if (startsWithNoCase(url, "https://"))
    rest = 8;
  else if (startsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  if (url.size() == rest || url[rest] == '/') return false;  // no host
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool DeviceServices::openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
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
