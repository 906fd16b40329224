// How much of a core the game takes, per second of wall time, in the states a desktop player
// leaves it in: minimised (the window hidden: the loop waits for events and draws nothing),
// waiting on the menu, a level started and then left without input (the swipe hint's hand
// gliding after a while), and in play (the autoplay painting). Each runs the real main loop
// (Runtime::run: drawing only what changes) for 10 s and divides the process's CPU time (every
// thread: Mesa's too) by the wall time.
//
// Run it in a real X window, as a player's desktop: scripts/bench-figures starts Xvfb and
// openbox and runs it there (SDL_VIDEODRIVER=offscreen works too, without the X server's
// share). The window's video driver is the benchmark's label.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <ctime>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/platform/sdl/SdlWindow.hpp"
#include "game/level/Autoplay.hpp"
#include "game/scenes/Scenes.hpp"

namespace {

enum class State { minimised, menu, idleLevel, play };

// The CPU time of the whole process, every thread, so far.
double processCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

void measureCpu(benchmark::State& state, State what) {
  engine::Log::setQuiet(true);
  const auto dir = std::filesystem::temp_directory_path() / "coatwork-bench-cpu";
  std::filesystem::remove_all(dir);
  engine::AppConfig config;
  config.dataDir = dir.string();
  config.seed = 3;
  auto runtime = engine::Application::create(config);
  auto* window = runtime ? dynamic_cast<engine::SdlWindow*>(runtime->system<engine::Window>()) : nullptr;
  if (!window) {
    state.SkipWithError("no window could be opened (set SDL_VIDEODRIVER=offscreen)");
    return;
  }
  game::registerScenes();
  if (what == State::play)
    if (auto* input = engine::Application::scriptedInput(*runtime)) game::Autoplay::install(*input, 1000);
  engine::SceneManager::get().loadSceneNow("GameplayScene");
  runtime->setMaxFrames(30);
  runtime->run();  // loaded, drawn once and settled
  if (what == State::idleLevel) {
    // Space starts the level from the menu; nothing else is pressed.
    if (auto* input = engine::Application::scriptedInput(*runtime)) input->keyPress(engine::Key::Space);
    runtime->setMaxFrames(120);
    runtime->run();
  }
  state.SetLabel(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");

  static constexpr double seconds = 10.0;
  for (auto _ : state) {
    const auto wall0 = std::chrono::steady_clock::now();
    const double cpu0 = processCpuSeconds();
    if (what == State::minimised) SDL_HideWindow(window->sdlWindow());
    // The main loop as a player runs it (until quit, drawing only what changes; a run of a set
    // number of frames would draw them all): a quit event from outside ends it.
    std::thread closer([] {
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
    runtime->setMaxFrames(0);
    const long drawn0 = runtime->framesDrawn(), frames0 = engine::Time::frameCount();
    runtime->run();
    closer.join();
    state.counters["frames_per_second"] = static_cast<double>(engine::Time::frameCount() - frames0) / seconds;
    state.counters["drawn_per_second"] = static_cast<double>(runtime->framesDrawn() - drawn0) / seconds;
    const double cpu = processCpuSeconds() - cpu0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    state.SetIterationTime(wall);
    state.counters["cpu_percent_of_a_core"] = 100.0 * cpu / wall;
  }
  runtime.reset();
  engine::Prefs::close();
  std::filesystem::remove_all(dir);
  engine::Log::setQuiet(false);
}

void BM_CpuUseMinimised(benchmark::State& state) { measureCpu(state, State::minimised); }
void BM_CpuUseMenu(benchmark::State& state) { measureCpu(state, State::menu); }
void BM_CpuUseIdleLevel(benchmark::State& state) { measureCpu(state, State::idleLevel); }
void BM_CpuUsePlay(benchmark::State& state) { measureCpu(state, State::play); }

}  // namespace

BENCHMARK(BM_CpuUseMinimised)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CpuUseMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CpuUseIdleLevel)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CpuUsePlay)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
