/*
 * Starts the publisher kit and holds the state that the rest of the game reads from it. init makes
 * a stored configuration current within its own call, then starts two routines on one persistent
 * object: one gathers device facts, the other, stages, polls the flags that RuntimeInfoManager and
 * RemoteConfigManager raise when their work ends. The facts must be complete before the download
 * starts, because its file name and address are built from them. Readers go through remoteConfig,
 * which follows whichever document is current. A second init does nothing until reset returns
 * initState to None.
 */
#include "game/kit/Pluvo.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/DeviceFacts.hpp"
#include "game/kit/RemoteConfigManager.hpp"
#include "game/kit/RuntimeInfoManager.hpp"
#include "game/kit/Storage.hpp"

namespace game {

using PluvoInternal::RemoteConfigManager;
using PluvoInternal::RuntimeInfoManager;
using PluvoInternal::Storage;

namespace {
void log(const std::string& line) { engine::Log::info("kit", line); }
}  // namespace

void Pluvo::init(const PluvoConfig& withConfig) {
  if (initState != InitState::None) {
    log("Pluvo init was started earlier.");
    return;
  }
  // Leaves None before any other work, so a repeated call cannot create a second object or
  // download.
  initState = InitState::Platform;
  engine::DeviceFacts& facts = engine::DeviceFacts::current();
  // The language is known before the facts routine runs, so the stored document's messages
  // are in the player's language from the start.
  RemoteConfigManager::loadStored(withConfig.appKey, facts.appVersion(),
                                  RuntimeInfoManager::languageCode(facts.locale()));
  // May be null when no document could be read; remoteConfig then serves the defaults.
  _remoteConfig = RemoteConfigManager::config;

  engine::GameObject* object = engine::GameObject::create("[Pluvo]");
  engine::SceneManager::get().dontDestroyOnLoad(object);
  Pluvo* kit = object->addComponent<Pluvo>();
  instance = kit;
  // Has to be in place before stages starts, which passes it on to the download.
  _config = withConfig;
  engine::startRoutine(*kit, RuntimeInfoManager::gather());
  engine::startRoutine(*kit, kit->stages());
}

// Moves at most one stage per pass, so even with every answer ready two waits (0.2 s) lie between
// leaving Platform and reaching Done.
engine::Routine Pluvo::stages() {
  while (initState != InitState::Done) {
    switch (initState) {
      case InitState::Platform:
        if (!RuntimeInfoManager::finished) {
          log("Waiting for RuntimeInfoManager");
          break;
        }
        _runtimeInfo = RuntimeInfoManager::info;
        initState = InitState::RemoteConfig;
        engine::startRoutine(*this, RemoteConfigManager::download(_config, _runtimeInfo));
        break;
      case InitState::RemoteConfig:
        // download raises this flag after a failure too, so a dead connection delays the start but
        // does not block it.
        if (!RemoteConfigManager::initialized) {
          log("Waiting for RemoteConfigManager");
          break;
        }
        // Also replaces a document that setRemoteConfig put in during the wait.
        _remoteConfig = RemoteConfigManager::config;
        initState = InitState::Gdpr;
        break;
      case InitState::Gdpr:
        // The advert layer, its fetch loop and the frame-rate reporter would start here;
        // this game has its own adverts and reports nothing.
        initState = InitState::Done;
        break;
      case InitState::None:
      case InitState::Done: break;
    }
    if (initState == InitState::Done) break;
    co_await engine::wait(0.1);
  }
}

const RemoteConfig& Pluvo::remoteConfig() {
  static const RemoteConfig defaults{};
  return _remoteConfig ? *_remoteConfig : defaults;
}

// Relies on the stages being numbered 0 to 4: RemoteConfig is 2, which gives 0.5. Another stage
// would need another factor.
float Pluvo::initializedProgress() { return static_cast<float>(static_cast<int>(initState)) * 0.25f; }

bool Pluvo::showCustomRateAppPopup() {
  Storage& store = Storage::instance();
  if (store.rateAppPopupWasShowed) return false;
  store.rateAppPopupWasShowed = true;
  store.save();
  return true;
}

void Pluvo::grantGdprConsent() {
  Storage& store = Storage::instance();
  store.consetWasGranted = true;
  store.save();
}

void Pluvo::revokeGdprConsent() {
  Storage& store = Storage::instance();
  store.consetWasGranted = false;
  store.save();
}

std::string Pluvo::getLocalizedString(const std::string& key, const std::optional<std::string>& val1,
                                      const std::optional<std::string>& val2, const std::optional<std::string>& val3,
                                      const std::optional<std::string>& val4, const std::optional<std::string>& val5) {
  const auto& messages = remoteConfig().localizedMessages;
  const auto it = messages.find(key);
  // An empty list would leave nothing to pick from below, so it counts as a missing message.
  if (it == messages.end() || it->second.empty()) return key;
  const auto& texts = it->second;
  std::string text = texts[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(texts.size())))];
  const std::optional<std::string>* values[] = {&val1, &val2, &val3, &val4, &val5};
  for (int i = 0; i < 5; ++i) {
    // An absent value leaves its mark in the text, while an empty one erases it. Values go in by
    // number, so a mark inside an earlier value is filled by a later one: "{1}!" with "{2}" and
    // "7" becomes "{2}!" and then "7!".
    if (!*values[i]) continue;
    const std::string mark = "{" + std::to_string(i + 1) + "}";
    const std::string& value = **values[i];
    // Left to right, going on after each inserted value, so a value holding its own mark ends.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  }
  return text;
}

bool Pluvo::hasLocalizedMessage(const std::string& key) { return remoteConfig().localizedMessages.count(key) > 0; }

void Pluvo::reset() {
  // The object is reached through instance, so it has to be ended before instance is cleared.
  if (Pluvo* kit = instance.get()) engine::destroy(&kit->gameObject());
  instance = nullptr;
  initState = InitState::None;
  _config = PluvoConfig{};
  _runtimeInfo = RuntimeInfo{};
  _remoteConfig = nullptr;
  RemoteConfigManager::reset();
  RuntimeInfoManager::reset();
  Storage::reset();
}

}  // namespace game
