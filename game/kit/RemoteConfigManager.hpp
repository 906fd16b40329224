#pragma once
// The kit's configuration document: loading the stored (or shipped) one, downloading a
// fresh one, and the kit's one reader of configuration texts.
//
// The stored document is the file "pluvo_<app key>_<version>" in the data folder, written by
// the last good download (atomically: a crash mid-write leaves the old file or the new one).
// When it is missing or does not read, the text resource of the same name shipped in
// assets/ stands in; when neither reads, the current document stays.
//
// The download is the game's only network use: one GET of
//   <base address><app key>?version=<v>&device_id=<idfv>&idfa=<idfa>&_=<nine digits>
// with every value percent-encoded, waited for at most 5 s of game time.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.hpp"
#include "game/kit/PluvoConfig.hpp"
#include "game/kit/RemoteConfig.hpp"
#include "game/kit/RuntimeInfo.hpp"

namespace game::PluvoInternal {

class RemoteConfigManager {
 public:
  static inline bool initialized = false;
  static inline bool shouldInitLocal = true;
  // The last document read or downloaded, which the kit makes current (Pluvo shares it, it
  // does not copy it). None stands for the default document.
  static inline std::shared_ptr<const RemoteConfig> config;

  // How long the download is waited for, and how often it is looked at (game time).
  static constexpr double downloadLimitSeconds = 5.0;
  static constexpr double pollSeconds = 0.1;
  // No configuration document nests deeper than this; deeper texts are turned away unread.
  static constexpr int maxDepth = 64;

  // "pluvo_" + app key + "_" + version (an empty key leaves "pluvo__<version>").
  static std::string storedName(std::string_view appKey, std::string_view version);

  // Loads the stored (or shipped) document and makes it `config`, its message map in
  // `language`; otherwise `config` stays. Clears shouldInitLocal.
  static void loadStored(std::string_view appKey, std::string_view version, std::string_view language);

  // The kit's reading of a configuration text: a JSON object text (it must begin with "{"),
  // valid UTF-8, nested at most maxDepth levels, whose known members are of their kind
  // (the records objects, the lists arrays). A field of the wrong type inside keeps its
  // default. None, with the reason in `why`, for any other text.
  static std::optional<RemoteConfig> read(std::string_view text, std::string* why = nullptr);

  // Rebuilds doc.localizedMessages from doc.game_messages for a language code.
  static void buildMessageMap(RemoteConfig& doc, std::string_view language);

  // The download address for a base address (ending in "/config/"), with the values encoded.
  static std::string address(std::string_view base, std::string_view appKey, const RuntimeInfo& info, int cacheBuster);
  // The value that keeps caches from answering: from 100000000 up to 899999999, nine digits,
  // drawn afresh from the system's entropy (a run's --seed does not fix it).
  static int cacheBuster();

  // The download routine (started on the kit's object): sets `initialized` when it ends,
  // whatever happened.
  static engine::Routine download(PluvoConfig withConfig, RuntimeInfo info);

  // Forgets everything, as a new process would start (tests).
  static void reset();
};

}  // namespace game::PluvoInternal
