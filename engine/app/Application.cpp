#include "engine/app/Application.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

#include "engine/ads/AdsSystem.hpp"
#include "engine/app/EngineComponents.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/RoutineSystem.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/platform/DeviceFacts.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/NetworkReachability.hpp"
#include "engine/platform/OfflineReachability.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/platform/PrefsSystem.hpp"
#include "engine/platform/TamperResistantClock.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/UiSystem.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebAudioBackend.hpp"
#include "engine/platform/web/WebDataFolder.hpp"
#include "engine/platform/web/WebHttpClient.hpp"
#include "engine/platform/web/WebMainLoop.hpp"
#include "engine/platform/web/WebPrefsStorage.hpp"
#include "engine/platform/web/WebReachability.hpp"
#include "engine/platform/web/WebScriptedInput.hpp"
#include "engine/platform/web/WebUrlOpener.hpp"
#include "engine/platform/web/WebWindow.hpp"
#else
#include "engine/platform/curl/CurlHttpClient.hpp"
#include "engine/platform/sdl/BootAnchoredClock.hpp"
#include "engine/platform/sdl/DesktopDeviceFacts.hpp"
#include "engine/platform/sdl/DesktopReachability.hpp"
#include "engine/platform/sdl/SdlWindow.hpp"
#include "engine/platform/sdl/XdgOpenUrlOpener.hpp"
#endif

namespace engine {

namespace {

// The platform's backend: the browser's in the web build, SDL's on the desktop.
#ifdef __EMSCRIPTEN__
using PlatformWindow = WebWindow;
using PlatformScriptedInput = WebScriptedInput;
std::unique_ptr<AudioSystem> platformAudio() {
  return std::make_unique<AudioSystem>(std::make_unique<WebAudioBackend>());
}

void installPlatformServices() {
  // The page answers both: its online flag, and a new tab for an address.
  NetworkReachability::install(std::make_shared<WebReachability>());
  UrlOpener::install(std::make_shared<WebUrlOpener>());
  // HTTP through the page's fetch, with the desktop's limits (1 MiB, the caller's time limit).
  HttpClient::install(std::make_unique<WebHttpClient>());
  // The data folder lives in the browser's IndexedDB: every write goes back there.
  Files::setWrittenHook([] { WebDataFolder::persist(); });
}
#else
using PlatformWindow = SdlWindow;
// Scripted events (the autoplay) go on top of the window's own.
struct PlatformScriptedInput : ScriptedInput {
  PlatformScriptedInput() : ScriptedInput(false) {}
};
std::unique_ptr<AudioSystem> platformAudio() { return AudioSystem::withMixer(); }

void installPlatformServices() {
  NetworkReachability::install(std::make_shared<DesktopReachability>());
  UrlOpener::install(std::make_shared<XdgOpenUrlOpener>());
  // The desktop's backends; headless runs use the same ones, network included.
  DeviceFacts::install(std::make_unique<DesktopDeviceFacts>());
  HttpClient::install(std::make_unique<CurlHttpClient>());
  // The free-spin timer's clock: the device clock anchored to the boot-time clock, its anchor
  // kept beside the preferences.
  TamperResistantClock::install(std::make_unique<BootAnchoredClock>(Files::dataDir() / "clock.anchor"));
}
#endif

}  // namespace

bool Application::claimDataFolder(const AppConfig& config) {
  if (!config.dataDir.empty()) Files::setDataDir(config.dataDir);
#ifdef __EMSCRIPTEN__
  // One page, one game: the browser keeps the folder.
  return true;
#else
  const std::filesystem::path& dir = Files::dataDir();
  std::error_code ec;
  // A folder that cannot be made is said by openStore; there is nothing to lock then.
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) return true;
  std::string why;
  switch (Files::lockDataDir(why)) {
    case Files::FolderLock::Held: Files::removeLeftoverTemporaries(); return true;
    case Files::FolderLock::Unavailable:
      Log::warning("files", "the data folder " + dir.string() + " cannot be locked (" + why +
                                "); a second copy of the game on it would not be noticed");
      return true;
    case Files::FolderLock::HeldByAnother: break;
  }
  // Two copies on one folder would each overwrite what the other stored.
  const std::string message = "The game is already running with this data folder (" + dir.string() +
                              "). Close it first, or start this copy with another --data-dir.";
  std::fprintf(stderr, "coatwork: %s\n", message.c_str());
  // Started from the desktop's menu there is no terminal to read that in.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool offscreen = driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
  if (!config.headless && !offscreen && !::isatty(STDERR_FILENO)) {
    // A message box draws each line as it stands: a long one runs off a small screen.
    SdlWindow::showMessage("Coatwork", "The game is already running with this data folder:\n" + dir.string() +
                                           "\n\nClose it first, or start this copy with another --data-dir.");
  }
  return false;
#endif
}

void Application::openStore() {
#ifdef __EMSCRIPTEN__
  Prefs::open(std::make_unique<WebPrefsStorage>());
#else
  Files::setDataDirReadOnly(false);
  if (const auto why = Files::unusableDataDir()) {
    std::error_code ec;
    if (std::filesystem::is_directory(Files::dataDir(), ec)) {
      // A read-only folder still holds the player's progress: play on from it.
      Log::error("files", "the data folder " + Files::dataDir().string() + " takes no writes (" + *why +
                              "); playing on from what it holds, in memory: progress will not be kept when "
                              "the game ends");
      Prefs::openReadOnly(Files::dataDir() / "prefs.db");
      Files::setDataDirReadOnly(true);  // said here, once
      return;
    }
    Log::error("files", "the data folder " + Files::dataDir().string() + " cannot be used (" + *why +
                            "); playing with a store in memory: progress will not be kept when the game ends");
    Prefs::openInMemory();
    return;
  }
  Prefs::open(Files::dataDir() / "prefs.db");
#endif
}

std::unique_ptr<Runtime> Application::create(const AppConfig& config) {
  if (!config.dataDir.empty()) Files::setDataDir(config.dataDir);
#ifndef __EMSCRIPTEN__
  // A file-size limit (ulimit -f) would end the game with SIGXFSZ at the write that reaches it;
  // ignored, that write fails with EFBIG and is handled like one on a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  openStore();
  Device::setPlatform(config.platform);
  Log::info("app", std::string("playing as on ") + Device::platformName(config.platform));
  // Which assets: $COATWORK_ASSETS, an installed game's own, or the source tree's.
  Log::info("app", "assets from " + Resources::root().string());
  // Without a seed every launch draws its own houses; the seed is logged so a run can be
  // replayed with --seed.
  const std::uint64_t seed = config.seed ? *config.seed : Random::entropySeed();
  Random::setSeed(seed);
  Log::info("random", "seed " + std::to_string(seed) + (config.seed ? "" : " (drawn; replay this run with --seed)"));
  installPlatformServices();
  // What the command line or a test asks for wins over the platform's own.
  if (config.offline)
    NetworkReachability::install(std::make_shared<OfflineReachability>());
  else if (config.reachability)
    NetworkReachability::install(config.reachability);
  if (config.urlOpener) UrlOpener::install(config.urlOpener);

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
    wo.sizeRequested = config.windowSizeGiven;
    wo.rememberPlacement = true;
    wo.samples = config.samples.value_or(4);
    wo.samplesOnSoftware = config.samples.has_value();
    auto created = PlatformWindow::create(wo);
    if (!created) return nullptr;
    window = runtime->addSystem(std::move(created));
    runtime->addSystem(std::make_unique<PlatformScriptedInput>());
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
  // Writes what the store could not take when it was set (a lock, a full disk) later.
  runtime->addSystem(std::make_unique<PrefsSystem>());
  runtime->addSystem(RenderSystem::create(window));
  runtime->addSystem(config.headless ? UiSystem::headless() : UiSystem::gl());
  runtime->addSystem(config.headless ? AudioSystem::withNull() : platformAudio());
  return runtime;
}

ScriptedInput* Application::scriptedInput(Runtime& runtime) { return runtime.system<ScriptedInput>(); }

int Application::run(Runtime& runtime, const AppConfig& config) {
#ifdef __EMSCRIPTEN__
  // The browser calls the frames from here on; main() does not come back.
  if (!config.screenshot.empty() && !runtime.system<Window>()) {
    Log::error("app", "--screenshot needs a window (it cannot be used with --headless)");
    return 2;
  }
  WebMainLoop::start(runtime, config.frames, config.screenshot);
  return 0;
#else
  if (!config.screenshot.empty()) {
    Window* window = runtime.system<Window>();
    if (!window) {
      Log::error("app", "--screenshot needs a window (it cannot be used with --headless)");
      return 2;
    }
    // No frame count: the first frame, or, for a game that quits by itself, as many as it
    // takes (0: no limit).
    const long frames = config.frames > 0 ? config.frames : config.quitsByItself ? 0 : 1;
    // Should the game quit before the last frame (an autoplay that is done), the frame it quit
    // in is the picture.
    window->requestScreenshotOnQuit(config.screenshot);
    if (frames != 1) {
      runtime.setMaxFrames(frames > 1 ? frames - 1 : 0);
      runtime.run();
    }
    if (runtime.quitRequested()) {
      Log::info("app", "the game quit at frame " + std::to_string(Time::frameCount()) +
                           (frames > 0 ? " of the " + std::to_string(frames) + " asked for" : "") +
                           "; the screenshot is of that frame");
    } else {
      window->requestScreenshot(config.screenshot);
      runtime.setMaxFrames(1);
      runtime.run();
    }
    // A run that ended on an error of its own says so, rather than that the picture is missing.
    if (runtime.exitCode() != 0) return runtime.exitCode();
    return window->lastScreenshotOk() ? 0 : 1;
  }
  return runtime.run();
#endif
}

}  // namespace engine
