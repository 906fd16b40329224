#pragma once
// The kit's device-facts routine: fills a RuntimeInfo from the platform's facts and the
// kit's store, waits for the advertising identifier only where the platform accepts the
// request, and then reports itself finished.

#include <string>
#include <string_view>

#include "engine/core/Routine.hpp"
#include "game/kit/RuntimeInfo.hpp"

namespace game::PluvoInternal {

class RuntimeInfoManager {
 public:
  static inline bool finished = false;
  static inline RuntimeInfo info{};

  // The routine (started on the kit's object). The kit's device identifier comes from the
  // store; the first run asks the platform for a fresh one and saves it there.
  static engine::Routine gather();

  // The kit's two-letter language code of a system locale ("de_DE.UTF-8", "zh-Hant",
  // "pt-BR"): ar, zh, fr, de, it, ja, ko, pt, ru or es; "en" for every other language.
  static std::string languageCode(std::string_view locale);

  // Forgets the gathered facts (tests; a new process starts so).
  static void reset();
};

}  // namespace game::PluvoInternal
