#include "game/kit/RuntimeInfoManager.hpp"

#include <cctype>
#include <memory>
#include <optional>

#include "engine/platform/DeviceFacts.hpp"
#include "game/kit/Storage.hpp"

namespace game::PluvoInternal {

std::string RuntimeInfoManager::languageCode(std::string_view locale) {
  // The language is the part before the region, script, encoding or modifier.
  std::string language;
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  static constexpr std::string_view kept[] = {"ar", "zh", "fr", "de", "it", "ja", "ko", "pt", "ru", "es"};
  for (std::string_view k : kept)
    if (language == k) return std::string(k);
  return "en";
}

engine::Routine RuntimeInfoManager::gather() {
  engine::DeviceFacts& facts = engine::DeviceFacts::current();
  RuntimeInfo gathered;
  gathered.version = facts.appVersion();
  gathered.deviceModel = facts.model();
  gathered.deviceOs = facts.operatingSystem();
  gathered.language = languageCode(facts.locale());

  Storage& store = Storage::instance();
  if (store.idfv.empty()) {
    store.idfv = facts.newDeviceIdentifier();
    store.save();
  }
  gathered.idfv = store.idfv;

  // The answer may come after this routine has gone; it then lands in the shared slot alone.
  auto answer = std::make_shared<std::optional<std::string>>();
  if (facts.requestAdvertisingIdentifier([answer](std::string id) { *answer = std::move(id); })) {
    while (!*answer) co_await engine::wait(0.1);
    gathered.idfa = **answer;
  }
  info = std::move(gathered);
  finished = true;
}

void RuntimeInfoManager::reset() {
  finished = false;
  info = RuntimeInfo{};
}

}  // namespace game::PluvoInternal
