/*
 * Plain records for the configuration document, each with a describe template that hands a visitor
 * every JSON key together with a pointer to the matching member. The visitor supplies the action,
 * so the records hold no parsing code. RemoteConfig is the root: it nests the other records,
 * singly or in vectors, and a visitor must therefore accept texts, integers, records and vectors
 * of records. A member left out of describe is invisible to visitors.
 */
#pragma once
// The publisher kit's configuration document. A document read from JSON starts from the
// defaults, so absent keys keep them; "game_settings" holds the game's tuning values.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/kit/PluvoGameConfig.hpp"

namespace game {

// One entry of ads_places. All four values are texts and start empty.
struct AdsPlace {
  std::string place, group, status, type;
  template <class V>
  static void describe(V& v) {
    v("place", &AdsPlace::place);
    v("group", &AdsPlace::group);
    v("status", &AdsPlace::status);
    v("type", &AdsPlace::type);
  }
};

// One entry of ads_groups. The explicit zeros matter: an entry that holds just "group" would
// otherwise leave the six integers indeterminate.
struct AdsGroup {
  std::string group;
  std::int32_t skip_after_start = 0, skip_after_interstitial = 0, skip_after_rewarded = 0, skip_period_duration = 0,
               skip_period_limit = 0, force_impression_every = 0;
  template <class V>
  static void describe(V& v) {
    v("group", &AdsGroup::group);
    v("skip_after_start", &AdsGroup::skip_after_start);
    v("skip_after_interstitial", &AdsGroup::skip_after_interstitial);
    v("skip_after_rewarded", &AdsGroup::skip_after_rewarded);
    v("skip_period_duration", &AdsGroup::skip_period_duration);
    v("skip_period_limit", &AdsGroup::skip_period_limit);
    v("force_impression_every", &AdsGroup::force_impression_every);
  }
};

struct AdsSettings {
  std::string banner_placement, interstitial_placement, rewarded_placement;
  // banner_disabled is an integer like its neighbours, not a bool; its default is 0.
  std::int32_t watchdog_interstitial = 0, watchdog_rewarded = 0, banner_disabled = 0;
  template <class V>
  static void describe(V& v) {
    v("banner_placement", &AdsSettings::banner_placement);
    v("interstitial_placement", &AdsSettings::interstitial_placement);
    v("rewarded_placement", &AdsSettings::rewarded_placement);
    v("watchdog_interstitial", &AdsSettings::watchdog_interstitial);
    v("watchdog_rewarded", &AdsSettings::watchdog_rewarded);
    v("banner_disabled", &AdsSettings::banner_disabled);
  }
};

struct RuntimeSettings {
  // Both are signed 32-bit values, so nothing above 2147483647 fits.
  std::int32_t timestamp = 0, segment = 0;
  template <class V>
  static void describe(V& v) {
    v("timestamp", &RuntimeSettings::timestamp);
    v("segment", &RuntimeSettings::segment);
  }
};

// One message with a field per language. A further language needs both a member here and a line in
// describe; with the member alone its text would stay empty after a load.
struct GameMessage {
  std::string code, text_en, text_ru, text_de, text_fr, text_es, text_it, text_pt, text_ja, text_zh, text_ko, text_ar;
  template <class V>
  static void describe(V& v) {
    v("code", &GameMessage::code);
    v("text_en", &GameMessage::text_en);
    v("text_ru", &GameMessage::text_ru);
    v("text_de", &GameMessage::text_de);
    v("text_fr", &GameMessage::text_fr);
    v("text_es", &GameMessage::text_es);
    v("text_it", &GameMessage::text_it);
    v("text_pt", &GameMessage::text_pt);
    v("text_ja", &GameMessage::text_ja);
    v("text_zh", &GameMessage::text_zh);
    v("text_ko", &GameMessage::text_ko);
    v("text_ar", &GameMessage::text_ar);
  }
};

struct RemoteConfig {
  std::vector<AdsPlace> ads_places;
  std::vector<AdsGroup> ads_groups;
  AdsSettings ads_settings;
  RuntimeSettings runtime;
  PluvoGameConfig game_settings;
  std::vector<GameMessage> game_messages;
  // Built from game_messages after every load: message code to its texts.
  std::map<std::string, std::vector<std::string>> localizedMessages;

  // localizedMessages is absent here because it is derived, not part of the document. Code that
  // fills game_messages by hand must build the map too: Pluvo::getLocalizedString looks only in
  // the map and returns the key itself when the code is not there.
  template <class V>
  static void describe(V& v) {
    v("ads_places", &RemoteConfig::ads_places);
    v("ads_groups", &RemoteConfig::ads_groups);
    v("ads_settings", &RemoteConfig::ads_settings);
    v("runtime", &RemoteConfig::runtime);
    // The key must stay "game_settings": under another name the document's tuning values would not
    // be matched and the defaults in PluvoGameConfig would remain.
    v("game_settings", &RemoteConfig::game_settings);
    v("game_messages", &RemoteConfig::game_messages);
  }
};

}  // namespace game
