/*
 * Describes the machine from firmware files, uname, os-release and environment variables. The
 * helpers turn a missing file or variable into an empty string, and each method treats empty as
 * unknown and falls back to its next source. Nothing is cached, so each call reads again.
 */
#include "engine/platform/sdl/DesktopDeviceFacts.hpp"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace engine {
namespace {

std::string firstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// PRETTY_NAME="Debian GNU/Linux 12 (bookworm)" gives the text between the quotes.
std::string osReleaseName() {
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    // 12 is the length of PRETTY_NAME= including the equals sign.
    std::string v = line.substr(12);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    return v;
  }
  return "";
}

}  // namespace

std::string DesktopDeviceFacts::model() const {
  std::string vendor = firstLine("/sys/devices/virtual/dmi/id/sys_vendor");
  const std::string product = firstLine("/sys/devices/virtual/dmi/id/product_name");
  if (!vendor.empty() && !product.empty()) return vendor + " " + product;
  // A vendor without a product is not used; the machine type then stands in, such as "x86_64
  // desktop".
  if (!product.empty()) return product;
  utsname u{};
  if (::uname(&u) == 0) return std::string(u.machine) + " desktop";
  return "desktop";
}

std::string DesktopDeviceFacts::operatingSystem() const {
  std::string kernel;
  utsname u{};
  if (::uname(&u) == 0) kernel = std::string(u.sysname) + " " + u.release;
  const std::string name = osReleaseName();
  if (name.empty()) return kernel.empty() ? "Linux" : kernel;
  return kernel.empty() ? name : name + " (" + kernel + ")";
}

std::string DesktopDeviceFacts::locale() const {
  std::string messages;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    messages = env(name);
    if (!messages.empty()) break;
  }
  // The prefix test also catches "C.UTF-8", which would otherwise let LANGUAGE override it.
  if (messages == "C" || messages == "POSIX" || messages.rfind("C.", 0) == 0) return messages;
  const std::string language = env("LANGUAGE");
  // "de:en" gives "de"; without a colon find() returns npos and the whole value is kept.
  if (!language.empty()) return language.substr(0, language.find(':'));
  return messages;
}

// The callback is dropped without being called; false tells the caller not to expect it.
bool DesktopDeviceFacts::requestAdvertisingIdentifier(std::function<void(std::string)>) { return false; }

}  // namespace engine
