// How much of a core the game takes, per second of wall time, in the three states a desktop
// player leaves it in: minimised (the window hidden: the loop waits for events and draws
// nothing), waiting on the menu, and in play (the autoplay painting). Each runs the real
// main loop (Runtime::run, 60 frames a second, offscreen GL) for a few seconds and divides
// the process's CPU time (every thread: Mesa's too) by the wall time.
//
//   SDL_VIDEODRIVER=offscreen build/release/coatwork_bench --benchmark_filter=CpuUse

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <ctime>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/platform/sdl/SdlWindow.hpp"
#include "game/level/Autoplay.hpp"
#include "game/scenes/Scenes.hpp"

namespace {

enum class State { minimised, menu, play };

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

  static constexpr double seconds = 3.0;
  for (auto _ : state) {
    const auto wall0 = std::chrono::steady_clock::now();
    const double cpu0 = processCpuSeconds();
    if (what == State::minimised) {
      SDL_HideWindow(window->sdlWindow());
      // Nothing in the loop runs while it sleeps: a quit event from outside ends it.
      std::thread closer([] {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      });
      runtime->setMaxFrames(0);
      runtime->run();
      closer.join();
    } else {
      runtime->setMaxFrames(static_cast<long>(seconds * 60.0));
      runtime->run();
    }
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
void BM_CpuUsePlay(benchmark::State& state) { measureCpu(state, State::play); }

}  // namespace

BENCHMARK(BM_CpuUseMinimised)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CpuUseMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CpuUsePlay)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
