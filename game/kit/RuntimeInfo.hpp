#pragma once
// The device facts the kit gathers at start-up. All text; empty until gathered.

#include <string>

namespace game {

struct RuntimeInfo {
  std::string version;   // the app's version
  std::string idfa;      // the advertising identifier; stays empty where the platform has none
  std::string idfv;      // the kit's own device identifier, made once per installation
  std::string deviceOs;  // the operating system's description
  std::string deviceModel;
  std::string language;  // two-letter code: "en" unless one of the kit's languages
};

}  // namespace game
