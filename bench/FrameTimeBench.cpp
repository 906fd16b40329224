// The frame-time harness: the real gameplay scene, played by the autoplay, one frame per
// benchmark iteration. Headless it measures the game's own work per frame (components,
// tweens, UI layout and events); offscreen it adds the GL drawing of the whole scene.
//
//   SDL_VIDEODRIVER=offscreen build/release/coatwork_bench --benchmark_filter=Frame

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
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

  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    runtime->frame(1.0 / 60.0);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  if (auto* render = runtime->system<engine::RenderSystem>()) {
    state.counters["drawCalls"] = render->stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(render->stats().triangles);
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["max_ms"] = ms.back();
  }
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
