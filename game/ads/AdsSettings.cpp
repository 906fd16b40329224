/*
 * Supplies the app key compiled in by the build and looks up the current SDK anew on each call.
 */
#include "game/ads/AdsSettings.hpp"

#include "engine/ads/AdsSdk.hpp"
#include "engine/core/Log.hpp"

#ifndef COATWORK_ADS_APP_KEY
#error "COATWORK_ADS_APP_KEY is set by the build (CMakeLists.txt)"
#endif

namespace game {

const std::string& AdsSettings::appKey() {
  static const std::string key = COATWORK_ADS_APP_KEY;
  return key;
}

engine::AdsSdk* AdsSettings::sdk() {
  engine::AdsSdk* sdk = engine::AdsSdk::current();
  static bool told = false;
  // The flag is never cleared, so later misses return nullptr silently.
  if (!sdk && !told) {
    told = true;
    engine::Log::warning("ads", "this runtime has no advertising SDK; advert requests do nothing");
  }
  return sdk;
}

}  // namespace game
