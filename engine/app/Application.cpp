#include "engine/app/Application.hpp"

#include "engine/ads/AdsSystem.hpp"
#include "engine/app/EngineComponents.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RoutineSystem.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/platform/DeviceFacts.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/OfflineReachability.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/platform/TamperResistantClock.hpp"
#include "engine/platform/curl/CurlHttpClient.hpp"
#include "engine/platform/sdl/BootAnchoredClock.hpp"
#include "engine/platform/sdl/DesktopDeviceFacts.hpp"
#include "engine/platform/sdl/DesktopReachability.hpp"
#include "engine/platform/sdl/SdlWindow.hpp"
#include "engine/platform/sdl/XdgOpenUrlOpener.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

std::unique_ptr<Runtime> Application::create(const AppConfig& config) {
  if (!config.dataDir.empty()) Files::setDataDir(config.dataDir);
  Files::ensureDataDir();
  Prefs::open(Files::dataDir() / "prefs.db");
  Device::setPlatform(config.platform);
  // Without a seed every launch draws its own houses; the seed is logged so a run can be
  // replayed with --seed.
  const std::uint64_t seed = config.seed ? *config.seed : Random::entropySeed();
  Random::setSeed(seed);
  Log::info("random", "seed " + std::to_string(seed) + (config.seed ? "" : " (drawn; replay this run with --seed)"));
  if (config.offline)
    NetworkReachability::install(std::make_shared<OfflineReachability>());
  else if (config.reachability)
    NetworkReachability::install(config.reachability);
  else
    NetworkReachability::install(std::make_shared<DesktopReachability>());
  UrlOpener::install(config.urlOpener ? config.urlOpener : std::make_shared<XdgOpenUrlOpener>());
  // The desktop's backends; headless runs use the same ones, network included.
  DeviceFacts::install(std::make_unique<DesktopDeviceFacts>());
  HttpClient::install(std::make_unique<CurlHttpClient>());
  // The free-spin timer's clock: the device clock anchored to the boot-time clock, its anchor
  // kept beside the preferences.
  TamperResistantClock::install(std::make_unique<BootAnchoredClock>(Files::dataDir() / "clock.anchor"));

  RuntimeOptions options;
  options.headless = config.headless;
  options.maxFrames = config.frames;
  registerEngineComponents();
  auto runtime = std::make_unique<Runtime>(options);
  // Order matters: input first; the 3D pass renders before the UI drawn over it.
  Window* window = nullptr;
  if (config.headless) {
    runtime->addSystem(std::make_unique<ScriptedInput>());
  } else {
    WindowOptions wo;
    wo.width = config.windowWidth;
    wo.height = config.windowHeight;
    auto created = SdlWindow::create(wo);
    if (!created) return nullptr;
    window = runtime->addSystem(std::move(created));
    // Scripted events (the autoplay) go on top of the window's own.
    runtime->addSystem(std::make_unique<ScriptedInput>(false));
  }
  // After the input sources: while an advert covers the screen it keeps the frame's keys.
  SimulatedAdNetwork::Options ads;
  ads.fill = config.ads;
  ads.reachable = [] { return NetworkReachability::reachable(); };
  // Its own stream from the run's seed: adverts never shift the game's random numbers (the
  // houses of a seed), and a replayed run meets the same adverts.
  ads.seed = seed;
  runtime->addSystem(std::make_unique<AdsSystem>(std::make_unique<SimulatedAdNetwork>(std::move(ads))));
  Log::info("ads",
            std::string("simulated ad network, fill: ") + adFillName(config.ads) + (config.offline ? ", offline" : ""));
  runtime->addSystem(std::make_unique<TweenSystem>());
  runtime->addSystem(std::make_unique<RoutineSystem>());
  runtime->addSystem(RenderSystem::create(window));
  runtime->addSystem(config.headless ? UiSystem::headless() : UiSystem::gl());
  runtime->addSystem(config.headless ? AudioSystem::withNull() : AudioSystem::withMixer());
  return runtime;
}

ScriptedInput* Application::scriptedInput(Runtime& runtime) { return runtime.system<ScriptedInput>(); }

int Application::run(Runtime& runtime, const AppConfig& config) {
  if (!config.screenshot.empty()) {
    Window* window = runtime.system<Window>();
    if (!window) {
      Log::error("app", "--screenshot needs a window (it cannot be used with --headless)");
      return 2;
    }
    const long frames = config.frames > 0 ? config.frames : 1;
    if (frames > 1) {
      runtime.setMaxFrames(frames - 1);
      runtime.run();
    }
    window->requestScreenshot(config.screenshot);
    runtime.setMaxFrames(1);
    runtime.run();
    // A run that ended on an error of its own says so, rather than that the picture is missing.
    if (runtime.exitCode() != 0) return runtime.exitCode();
    return window->lastScreenshotOk() ? 0 : 1;
  }
  return runtime.run();
}

}  // namespace engine
