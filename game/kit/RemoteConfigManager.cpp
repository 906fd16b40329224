/*
 * Turns configuration text into the shared document that Pluvo serves, whether the text comes from
 * the data folder, the shipped assets or the network. Each source passes through read, which turns
 * an unfit text away whole, and then buildMessageMap, before config is replaced; a rejected text
 * leaves config alone. loadStored finishes within its call, while download is a routine that polls
 * its request and raises initialized at its end. A good download is also written under storedName,
 * where loadStored finds it at a later start with the same key and version.
 */
#include "game/kit/RemoteConfigManager.hpp"

#include <memory>
#include <type_traits>

#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/HttpAddress.hpp"
#include "engine/platform/HttpClient.hpp"
#include "game/kit/DeploymentSettings.hpp"

namespace game::PluvoInternal {
namespace {

void log(const std::string& line) { engine::Log::info("kit", line); }

// Each member of the document that is a record must be an object, each list an array: a
// document whose "game_settings" is a number is not a configuration document at all.
struct KindCheck {
  const engine::Json& doc;
  // Holds the first mismatch only; empty means that no member has failed so far.
  std::string wrong;
  template <class F>
  void operator()(const char* key, F RemoteConfig::*) {
    const auto it = doc.find(key);
    // A missing member is accepted and keeps its default.
    if (it == doc.end() || !wrong.empty()) return;
    // The member's C++ type picks the test at compile time. Members that are neither records nor
    // vectors are not tested, so a wrong kind there does not reject the document.
    if constexpr (engine::IsRecord<F>::value) {
      if (!it->is_object()) wrong = std::string("\"") + key + "\" is not an object";
    } else if constexpr (engine::detail::IsVector<F>::value) {
      if (!it->is_array()) wrong = std::string("\"") + key + "\" is not an array";
    }
  }
};

bool fail(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

// The codes are those that RuntimeInfoManager::languageCode returns, apart from "en". Any other
// code, or a translation left empty, falls back to English: "de" with an empty text_de gives
// text_en. The result refers into m, so m must outlive its use.
const std::string& textFor(const GameMessage& m, std::string_view language) {
  const std::string* t = nullptr;
  if (language == "ru") t = &m.text_ru;
  if (language == "de") t = &m.text_de;
  if (language == "fr") t = &m.text_fr;
  if (language == "es") t = &m.text_es;
  if (language == "it") t = &m.text_it;
  if (language == "pt") t = &m.text_pt;
  if (language == "ja") t = &m.text_ja;
  if (language == "zh") t = &m.text_zh;
  if (language == "ko") t = &m.text_ko;
  if (language == "ar") t = &m.text_ar;
  return t && !t->empty() ? *t : m.text_en;
}

}  // namespace

// The version is part of the name, so an updated app does not pick up the document saved by the
// previous version. Key "abc" and version "1.2" give "pluvo_abc_1.2".
std::string RemoteConfigManager::storedName(std::string_view appKey, std::string_view version) {
  return "pluvo_" + std::string(appKey) + "_" + std::string(version);
}

std::optional<RemoteConfig> RemoteConfigManager::read(std::string_view text, std::string* why) {
  // Leading white space is turned away as well, since the very first character must be the brace.
  if (text.empty() || text.front() != '{') {
    fail(why, "it does not begin with \"{\"");
    return std::nullopt;
  }
  // Checked on the raw text, before the parser has to follow the nesting.
  if (!engine::jsonNestingWithin(text, maxDepth)) {
    fail(why, "it nests deeper than " + std::to_string(maxDepth) + " levels");
    return std::nullopt;
  }
  std::string error;
  const auto doc = engine::parseJson(text, &error);
  if (!doc || !doc->is_object()) {
    fail(why, doc ? "it is not a JSON object" : "it does not parse: " + error);
    return std::nullopt;
  }
  // Must come before the record is read: reading keeps the default for a field of the wrong type,
  // so a misshapen document would otherwise pass as one full of defaults.
  KindCheck kinds{*doc, {}};
  RemoteConfig::describe(kinds);
  if (!kinds.wrong.empty()) {
    fail(why, kinds.wrong);
    return std::nullopt;
  }
  return engine::readRecordFrom<RemoteConfig>(*doc);
}

// Messages that share a code collect under it in document order, and getLocalizedString picks
// among them: two entries coded "win" give two texts. Clearing first lets the map be rebuilt in
// another language without doubling them.
void RemoteConfigManager::buildMessageMap(RemoteConfig& doc, std::string_view language) {
  doc.localizedMessages.clear();
  for (const GameMessage& m : doc.game_messages) doc.localizedMessages[m.code].push_back(textFor(m, language));
}

void RemoteConfigManager::loadStored(std::string_view appKey, std::string_view version, std::string_view language) {
  // Cleared even if nothing can be read below, so download does not repeat the attempt.
  shouldInitLocal = false;
  const std::string name = storedName(appKey, version);
  std::optional<RemoteConfig> doc;
  std::string why;
  if (const auto file = engine::Files::dataFile(name)) {
    if (const auto text = engine::Files::readText(*file)) {
      log("Success from cached.");
      doc = read(*text, &why);
      if (!doc) log("The cached configuration " + file->string() + " is passed over: " + why);
    }
  }
  // The shipped one is assets/<name>.json; its absence is no fault (nothing is shipped).
  if (!doc && engine::Resources::resolve(name, ".json")) {
    if (const auto text = engine::Resources::loadBytes(name, ".json")) {
      log("Success from embedded.");
      doc = read(*text, &why);
      if (!doc) engine::Log::warning("kit", "the shipped configuration " + name + " is passed over: " + why);
    }
  }
  if (!doc) return;
  // Has to happen now, because the document becomes const once it is shared.
  buildMessageMap(*doc, language);
  config = std::make_shared<const RemoteConfig>(std::move(*doc));
}

std::string RemoteConfigManager::address(std::string_view base, std::string_view appKey, const RuntimeInfo& info,
                                         int cacheBuster) {
  using engine::HttpAddress;
  // The key follows the base directly, so the base must bring its own closing slash. Encoding
  // keeps an "&" or "=" inside a value from splitting the query; the last number is plain digits
  // and needs none.
  return std::string(base) + HttpAddress::percentEncode(appKey) +
         "?version=" + HttpAddress::percentEncode(info.version) +
         "&device_id=" + HttpAddress::percentEncode(info.idfv) + "&idfa=" + HttpAddress::percentEncode(info.idfa) +
         "&_=" + std::to_string(cacheBuster);
}

int RemoteConfigManager::cacheBuster() {
  // Not the game's generator: --seed replays its numbers, and a cache between the game and
  // the server would answer a replayed run's request from its copy of the first run's.
  return engine::Rng(engine::Random::entropySeed()).range(100000000, 900000000);
}

// Both parameters are taken by value so that the routine owns them across its waits, even if
// Pluvo::reset clears the originals meanwhile.
engine::Routine RemoteConfigManager::download(PluvoConfig withConfig, RuntimeInfo info) {
  const std::string name = storedName(withConfig.appKey, info.version);
  const auto cachePath = engine::Files::dataFile(name);
  log("Config key is " + withConfig.appKey);
  // False when Pluvo::init started the kit, since init has already called loadStored.
  if (shouldInitLocal) loadStored(withConfig.appKey, info.version, info.language);

  const std::string base = DeploymentSettings::read().configUrl;
  if (base.empty()) {
    log("No configuration address is set (--config-url, COATWORK_CONFIG_URL or settings.json \"configUrl\"); "
        "keeping the stored configuration");
    // Needed on this early exit too, or Pluvo::stages would wait in RemoteConfig for good.
    initialized = true;
    co_return;
  }
  const std::string url = address(base, withConfig.appKey, info, cacheBuster());
  log("Getting config from " + url);
  std::unique_ptr<engine::HttpRequest> request = engine::HttpClient::get(url);
  const double started = engine::Time::time();
  // The small margin absorbs rounding in the summed frame times: an elapsed 4.9999999999 s counts
  // as 5 s instead of costing one more poll.
  while (!request->done() && engine::Time::time() - started < downloadLimitSeconds - 1e-9)
    co_await engine::wait(pollSeconds);

  if (!request->done()) {
    log("No configuration came within " + std::to_string(static_cast<int>(downloadLimitSeconds)) +
        " s; keeping the current one");
  } else if (!request->response().ok) {
    log("The configuration download failed (" + request->response().error + "); keeping the current one");
  } else {
    // Refers into the request, so the request must live until the text has been written to the
    // file.
    const std::string& text = request->response().body;
    std::string why;
    auto doc = read(text, &why);
    if (!doc) {
      log("The downloaded configuration is passed over: " + why);
    } else {
      buildMessageMap(*doc, info.language);
      config = std::make_shared<const RemoteConfig>(std::move(*doc));
      // Reached only for a text that read accepted, so a bad download does not overwrite a good
      // stored file. The received text is saved, not the message map, which loadStored rebuilds
      // for the language in use then.
      if (cachePath) {
        log("Saving config to " + cachePath->string());
        if (engine::Files::ensureDataDir()) engine::Files::writeAtomic(*cachePath, text);
      }
    }
  }
  // Ends the transfer if it is still running: nothing waits for it any more.
  request.reset();
  // Raised after config is settled, because Pluvo::stages takes config as soon as it sees this
  // flag.
  initialized = true;
}

// Touches memory only; a stored file stays and can be loaded again.
void RemoteConfigManager::reset() {
  initialized = false;
  shouldInitLocal = true;
  config = nullptr;
}

}  // namespace game::PluvoInternal
