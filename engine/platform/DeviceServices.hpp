#pragma once
// What the device offers the game beyond its window: opening a web address outside the game
// (the desktop's browser; a new tab in the browser build) and whether a network can be reached
// (the browser's own online flag; on the desktop, a network interface that is up, other than
// loopback). The composition root installs its backend's; with none (headless runs, tests)
// nothing opens and the network counts as unreachable.
//
// Only http and https addresses are opened; anything else (javascript:, file:, text with
// spaces or control characters) is refused with a log line, whoever asks.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class DeviceServices {
 public:
  virtual ~DeviceServices() = default;

  // The installed backend's, or nullptr.
  static DeviceServices* current();
  static void install(std::unique_ptr<DeviceServices> services);

  // Opens `url` with the installed backend after the check above; false when nothing opened.
  static bool openUrl(const std::string& url);
  static bool networkReachable();
  // Whether `url` is an http or https address that may be opened.
  static bool isWebAddress(std::string_view url);

 protected:
  DeviceServices() = default;
  // Opens an address that passed the check.
  virtual bool open(const std::string& url) = 0;
  virtual bool reachable() const = 0;
};

}  // namespace engine
