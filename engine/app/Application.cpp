#include "engine/app/Application.hpp"

#include "engine/app/EngineComponents.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RoutineSystem.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/platform/DeviceServices.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Prefs.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebAudioBackend.hpp"
#include "engine/platform/web/WebDeviceServices.hpp"
#include "engine/platform/web/WebMainLoop.hpp"
#include "engine/platform/web/WebPrefsStorage.hpp"
#include "engine/platform/web/WebScriptedInput.hpp"
#include "engine/platform/web/WebWindow.hpp"
#else
#include "engine/platform/sdl/SdlDeviceServices.hpp"
#include "engine/platform/sdl/SdlWindow.hpp"
#endif
#include "engine/render/RenderSystem.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

namespace {

// The platform's backend: the browser's in the web build, SDL's on the desktop.
#ifdef __EMSCRIPTEN__
using PlatformWindow = WebWindow;
using PlatformDeviceServices = WebDeviceServices;
using PlatformScriptedInput = WebScriptedInput;
void openPrefs() { Prefs::open(std::make_unique<WebPrefsStorage>()); }
std::unique_ptr<AudioSystem> platformAudio() {
  return std::make_unique<AudioSystem>(std::make_unique<WebAudioBackend>());
}
#else
using PlatformWindow = SdlWindow;
using PlatformDeviceServices = SdlDeviceServices;
// Scripted events (the autoplay) go on top of the window's own.
struct PlatformScriptedInput : ScriptedInput {
  PlatformScriptedInput() : ScriptedInput(false) {}
};
void openPrefs() { Prefs::open(Files::dataDir() / "prefs.db"); }
std::unique_ptr<AudioSystem> platformAudio() { return AudioSystem::withMixer(); }
#endif

}  // namespace

std::unique_ptr<Runtime> Application::create(const AppConfig& config) {
  if (!config.dataDir.empty()) Files::setDataDir(config.dataDir);
  Files::ensureDataDir();
  openPrefs();
  DeviceServices::install(std::make_unique<PlatformDeviceServices>());
  Device::setPlatform(config.platform);
  // Without a seed every launch draws its own houses; the seed is logged so a run can be
  // replayed with --seed.
  const std::uint64_t seed = config.seed ? *config.seed : Random::entropySeed();
  Random::setSeed(seed);
  Log::info("random", "seed " + std::to_string(seed) + (config.seed ? "" : " (drawn; replay this run with --seed)"));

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
    auto created = PlatformWindow::create(wo);
    if (!created) return nullptr;
    window = runtime->addSystem(std::move(created));
    runtime->addSystem(std::make_unique<PlatformScriptedInput>());
  }
  runtime->addSystem(std::make_unique<TweenSystem>());
  runtime->addSystem(std::make_unique<RoutineSystem>());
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
#else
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
    return window->lastScreenshotOk() ? runtime.exitCode() : 1;
  }
  return runtime.run();
#endif
}

}  // namespace engine
