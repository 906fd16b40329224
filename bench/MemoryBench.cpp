// Memory over levels: the real game, headless, played by the autoplay for 1,000 levels in one
// process, as `coatwork --headless --autoplay 1000` plays it. The resident set is read after
// the 10th, 100th and 1,000th level; a level that leaves something behind shows as growth
// between them (kB_per_level, from level 10 to level 1,000).
//
//   build/release/coatwork_bench --benchmark_filter=Memory

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Prefs.hpp"
#include "game/level/Autoplay.hpp"
#include "game/scenes/Scenes.hpp"

namespace {

// The resident set in MB, from the second field of /proc/self/statm (in pages); 0 when it
// cannot be read.
double residentMegabytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0.0;
  long size = 0, resident = 0;
  const int read = std::fscanf(f, "%ld %ld", &size, &resident);
  std::fclose(f);
  if (read != 2) return 0.0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_MemoryOverLevels(benchmark::State& state) {
  const int levels = static_cast<int>(state.range(0));
  engine::Log::setQuiet(true);
  const auto dir = std::filesystem::temp_directory_path() / "coatwork-bench-memory";
  std::filesystem::remove_all(dir);
  std::map<int, double> rss;  // after that many levels
  for (auto _ : state) {
    engine::AppConfig config;
    config.headless = true;
    config.dataDir = dir.string();
    config.seed = 3;
    auto runtime = engine::Application::create(config);
    game::registerScenes();
    game::Autoplay* autoplay = game::Autoplay::install(*engine::Application::scriptedInput(*runtime), levels);
    engine::SceneManager::get().loadSceneNow("GameplayScene");
    // A level takes the autoplay under 2,000 frames at the sizes it reaches; the cap only stops
    // a run that no longer plays.
    const long frameCap = 5000L * levels;
    for (long frame = 0; frame < frameCap && !runtime->quitRequested(); ++frame) {
      runtime->frame(1.0 / 60.0);
      const int played = autoplay->levelsPlayed();
      if ((played == 10 || played == 100 || played == levels) && !rss.count(played)) rss[played] = residentMegabytes();
    }
    if (autoplay->levelsPlayed() < levels) state.SkipWithError("the autoplay stopped before the last level");
    runtime.reset();
    engine::Prefs::close();
  }
  for (const auto& [played, mb] : rss) state.counters["rss_MB_at_" + std::to_string(played)] = mb;
  if (rss.count(10) && rss.count(levels) && levels > 10)
    state.counters["kB_per_level"] = (rss[levels] - rss[10]) * 1024.0 / (levels - 10);
  std::filesystem::remove_all(dir);
  engine::Log::setQuiet(false);
}

}  // namespace

BENCHMARK(BM_MemoryOverLevels)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);
