// The frame-time harness: the real gameplay scene, played by the autoplay, one frame per
// benchmark iteration. Headless it measures the game's own work per frame (components,
// tweens, UI layout and events); offscreen it adds the GL drawing of the whole scene.
//
// Offscreen, frames are paced as the game paces them (one every 1/60 s) and each is timed
// twice: its own work (from its start until its last drawing call returns: what the main
// thread spends) and to its finish (until glFinish returns: the driver has drawn it too). Back
// to back without a finish, a frame's time would be the driver catching up on the one before.
//
//   SDL_VIDEODRIVER=offscreen build/release/coatwork_bench --benchmark_filter=Frame

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/level/Autoplay.hpp"
#include "game/scenes/Scenes.hpp"

namespace {

void runGameplayFrames(benchmark::State& state, bool headless) {
  engine::Log::setQuiet(true);
  const auto dir = std::filesystem::temp_directory_path() / "coatwork-bench-frames";
  std::filesystem::remove_all(dir);
  engine::AppConfig config;
  config.headless = headless;
  config.dataDir = dir.string();
  config.seed = 3;
  config.ads = engine::AdFill::Never;  // the frames of the game, not of advert cards
  auto runtime = engine::Application::create(config);
  if (!runtime) {
    state.SkipWithError("no window could be opened (set SDL_VIDEODRIVER=offscreen)");
    return;
  }
  game::registerScenes();
  if (auto* input = engine::Application::scriptedInput(*runtime)) game::Autoplay::install(*input, 1000);
  engine::SceneManager::get().loadSceneNow("GameplayScene");
  runtime->step(30);

  using Clock = std::chrono::steady_clock;
  auto* render = runtime->system<engine::RenderSystem>();
  const bool drawn = render && !render->headless();
  std::vector<double> work, finished;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    runtime->frame(1.0 / 60.0);
    work.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (drawn) {
      render->finish();
      finished.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      // Paced as the game is: the next frame starts a 60th of a second after this one.
      std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
    }
  }
  if (render) {
    state.counters["drawCalls"] = render->stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(render->stats().triangles);
  }
  const auto percentiles = [&](std::vector<double>& ms, const std::string& prefix) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters[prefix + "p50_ms"] = ms[ms.size() / 2];
    state.counters[prefix + "p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters[prefix + "max_ms"] = ms.back();
  };
  percentiles(work, drawn ? "work_" : "");
  percentiles(finished, "finished_");
  // Offscreen frames are paced: the wall time of an iteration is the pacing, not the frame.
  if (drawn) state.SetLabel("paced at 60 a second; work_ is the frame's own, finished_ to glFinish");
  runtime.reset();
  engine::Prefs::close();
  std::filesystem::remove_all(dir);
  engine::Log::setQuiet(false);
}

void BM_GameplayFrameHeadless(benchmark::State& state) { runGameplayFrames(state, true); }
void BM_GameplayFrameOffscreen(benchmark::State& state) { runGameplayFrames(state, false); }

}  // namespace

BENCHMARK(BM_GameplayFrameHeadless)->Iterations(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameplayFrameOffscreen)->Iterations(600)->Unit(benchmark::kMillisecond);
