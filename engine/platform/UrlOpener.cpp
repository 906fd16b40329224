/*
 * Decides which addresses reach the platform's opener and hands them over. Both opening calls
 * check their input first, then look for the installed opener, and pass on only a string made from
 * the checked input. The opener is one shared static; while it is empty, both calls return false.
 */
#include "engine/platform/UrlOpener.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// The address as a log line may show it: short, and without characters that would break the line.
std::string shownAddress(std::string_view url) {
  std::string out = printable(url.substr(0, 120));
  if (url.size() > 120) out += "...";
  return out;
}

}  // namespace

bool UrlOpener::isWebAddress(std::string_view url) {
  std::size_t rest = 0;
  if (startsWithNoCase(url, "https://"))
    rest = 8;
  else if (startsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  const bool clean = std::all_of(url.begin(), url.end(), [](char c) {
    // Taken as unsigned, the bytes of UTF-8 letters (0x80 and up) pass; as negative chars they
    // would fail the test against 0x20.
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u != 0x7f;
  });
  if (!clean) return false;
  // A host: something before the path, query or fragment begins.
  const std::string_view after = url.substr(rest);
  const std::size_t end = after.find_first_of("/?#");
  const std::string_view host = after.substr(0, end);
  return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool UrlOpener::openUrl(std::string_view url) {
  if (!isWebAddress(url)) {
    Log::warning("browser", "refused to open \"" + shownAddress(url) + "\": only http and https addresses are opened");
    return false;
  }
  if (!installed_) {
    Log::warning("browser", "no browser on this platform; \"" + shownAddress(url) + "\" is not opened");
    return false;
  }
  const std::string address(url);
  if (!installed_->open(address)) return false;
  Log::info("browser", "opened " + shownAddress(url));
  return true;
}

bool UrlOpener::isPackageIdentifier(std::string_view id) {
  if (id.empty() || id.size() > 255) return false;
  int parts = 0;
  std::size_t start = 0;
  // `<=` lets a trailing dot yield an empty last part, which is refused: in "com." start reaches
  // 4, the size. "com.example" ends with start at 12, past its size of 11, and two parts.
  while (start <= id.size()) {
    const std::size_t dot = std::min(id.find('.', start), id.size());
    const std::string_view part = id.substr(start, dot - start);
    if (part.empty() || !std::isalpha(static_cast<unsigned char>(part.front()))) return false;
    for (char c : part)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    ++parts;
    start = dot + 1;
  }
  return parts >= 2;
}

bool UrlOpener::openStorePage(std::string_view packageId) {
  if (!isPackageIdentifier(packageId)) {
    Log::warning("browser",
                 "refused to open the store page of \"" + shownAddress(packageId) + "\": not a package identifier");
    return false;
  }
  // This scheme would not pass isWebAddress, so the identifier check above is what keeps other
  // characters out of the address.
  const std::string address = storePagePrefix + std::string(packageId);
  if (!installed_) {
    Log::warning("browser", "nothing opens store pages on this platform; \"" + address + "\" is not opened");
    return false;
  }
  if (!installed_->open(address)) return false;
  Log::info("browser", "opened " + address);
  return true;
}

void UrlOpener::install(std::shared_ptr<UrlOpener> opener) { installed_ = std::move(opener); }

UrlOpener* UrlOpener::installed() { return installed_.get(); }

}  // namespace engine
