#pragma once
// Opening a web address in the system's browser (the privacy policy, the developer's page).
// Only http and https addresses are opened: anything else (a file: or javascript: address, a
// bare word, an address with spaces or control characters) is refused with a log line, so a
// setting can never make the browser run or open something else; the one other address it
// opens is an app's store page, built here from a checked package identifier. The platform's opener is
// installed by the composition root (on the desktop XdgOpenUrlOpener in engine/platform/sdl);
// with none installed, nothing opens and a log line says so.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands a checked address to the platform; false when it could not be handed over.
  virtual bool open(const std::string& url) = 0;

  // Checks the address and opens it with the installed opener; false (with a log line that
  // says why) when it is refused or cannot be opened.
  static bool openUrl(std::string_view url);
  // An absolute http or https address with a host and no spaces or control characters.
  static bool isWebAddress(std::string_view url);
  // Opens the app store's page of an application, "market://details?id=" and its package
  // identifier, with the installed opener (no shell); false (with a log line) when the
  // identifier is not a package identifier or nothing opens it.
  static bool openStorePage(std::string_view packageId);
  // Dot-separated parts of letters, digits and underscores, each starting with a letter, at
  // least two parts ("com.example.game").
  static bool isPackageIdentifier(std::string_view packageId);
  static constexpr const char* storePagePrefix = "market://details?id=";

  static void install(std::shared_ptr<UrlOpener> opener);
  static UrlOpener* installed();

 private:
  static inline std::shared_ptr<UrlOpener> installed_;
};

}  // namespace engine
