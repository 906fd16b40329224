#pragma once
// The publisher's services kit. Its static state exists from the first use: until the kit
// starts, the current configuration document is a default one, so every tuning value reads
// as its built-in default.
//
// init, called once at process start before the first scene (PluvoApp::init), makes the
// stored or shipped document current in the same call, then creates the persistent object
// "[Pluvo]" whose routines gather the device facts, download a fresh document (at most 5 s
// of game time) and step through the stages every 0.1 s of game time:
//   Platform -> RemoteConfig -> Gdpr -> Done.
// The tuning values change at most twice per run: in init, and when the stage routine
// leaves RemoteConfig. Once Done, the kit stays Done. Everything runs on the main thread;
// the download alone runs in the platform's background and is polled.
//
// The kit's analytics calls do nothing in this game; its advert layer, frame-rate reporter,
// consent popup and promotion box are not built (the game's adverts are its own).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "game/kit/InitState.hpp"
#include "game/kit/PluvoConfig.hpp"
#include "game/kit/PluvoGameConfig.hpp"
#include "game/kit/RemoteConfig.hpp"
#include "game/kit/RuntimeInfo.hpp"

namespace game {

class Pluvo : public engine::Component {
 public:
  // The kit's own version number; it is not sent anywhere.
  static constexpr std::int32_t version = 2019032801;

  static void init(const PluvoConfig& withConfig);

  // The current document's game_settings; never empty. A reference into the current document
  // holds until the document is replaced (at most twice a run, between frames).
  static const PluvoGameConfig& gameConfig() { return remoteConfig().game_settings; }
  static bool isInitialized() { return initState == InitState::Done; }
  // 0, 0.25, 0.5, 0.75 and 1 for the stages None to Done.
  static float initializedProgress();

  // False once shown in this installation; otherwise records it (saved) and returns true.
  // Shows nothing itself.
  static bool showCustomRateAppPopup();
  static bool showRateAppPopup() { return showCustomRateAppPopup(); }
  static void grantGdprConsent();
  static void revokeGdprConsent();

  // Analytics: nothing in this game listens.
  static void trackLevelStarted(int) {}
  static void trackLevelCompleted(int, int) {}
  static void trackLevelFailed(int, int) {}
  static void trackStageStarted(int, int) {}
  static void trackStageCompleted(int, int) {}
  static void trackStageFailed(int, int) {}
  static void trackEvent(const std::string&) {}
  static void trackEvent(const std::string&, int) {}
  static void trackEvent(const std::string&, const std::string&) {}
  static void trackEvent(const std::string&, const std::string&, const std::string&) {}
  static void trackItem(const std::string&) {}

  static const PluvoConfig& config() { return _config; }
  static const RuntimeInfo& runtimeInfo() { return _runtimeInfo; }
  static const RemoteConfig& remoteConfig();

  // One of the texts of the message `key` (picked at random when there are several), with
  // "{1}" ... "{5}" replaced by the values given; `key` itself when there is no such message.
  static std::string getLocalizedString(const std::string& key, const std::optional<std::string>& val1 = {},
                                        const std::optional<std::string>& val2 = {},
                                        const std::optional<std::string>& val3 = {},
                                        const std::optional<std::string>& val4 = {},
                                        const std::optional<std::string>& val5 = {});
  static bool hasLocalizedMessage(const std::string& key);

  // Makes a document current (the kit's loads do this; tests use it to set tuning values).
  static void setRemoteConfig(RemoteConfig config) {
    _remoteConfig = std::make_shared<const RemoteConfig>(std::move(config));
  }
  static void resetRemoteConfig() { _remoteConfig = nullptr; }
  // Forgets the kit's whole process state and ends its object, as a new process would
  // start (tests that restart the game).
  static void reset();

  static inline InitState initState = InitState::None;
  static inline engine::Ref<Pluvo> instance;

 private:
  engine::Routine stages();

  static inline PluvoConfig _config{};
  static inline RuntimeInfo _runtimeInfo{};
  // The current document, shared with RemoteConfigManager::config rather than copied: a
  // document read or downloaded lives once. None stands for the default document.
  static inline std::shared_ptr<const RemoteConfig> _remoteConfig;
};

}  // namespace game
