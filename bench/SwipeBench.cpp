// Speed of the wall-difficulty figures: the two swipers' standard trial (what the wall check
// plays on every shipped wall and the generator on every candidate), and the whole verdict
// the wall editor computes after each edit, on the smallest and the largest boards shipped.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/editor/SwipeSimulation.hpp"
#include "game/editor/WallVerdict.hpp"
#include "game/puzzle/GridLayout.hpp"
#include "game/puzzle/Solver.hpp"

namespace {

using namespace game;

struct BenchWall {
  const char* name;
  std::vector<std::string_view> rows;  // top row first; 'P' is the start
};

const std::vector<BenchWall>& walls() {
  // Two shipped walls: Walls/4x4/2 and Walls/12x8/1.
  static const std::vector<BenchWall> all = {
      {"4x4/2", {".#..", "....", "#P.#", "...#"}},
      {"12x8/1",
       {
           "##......",
           "##.###..",
           "##..##..",
           "....#...",
           "....#...",
           "...##.P.",
           "...##...",
           "....#...",
           "#.......",
           "#......#",
           "...##..#",
           "...##...",
       }},
  };
  return all;
}

struct Loaded {
  GridLayout layout;
  GridCell start;
};

Loaded load(std::size_t index) {
  const ParsedGrid parsed = parseGrid(walls()[index].rows);
  if (!parsed.layout || !parsed.painter) {
    std::fprintf(stderr, "SwipeBench: wall \"%s\" does not parse: %s\n", walls()[index].name, parsed.error.c_str());
    std::abort();
  }
  return {*parsed.layout, *parsed.painter};
}

void BM_SwipeTrial(benchmark::State& state) {
  const auto index = static_cast<std::size_t>(state.range(0));
  const Loaded wall = load(index);
  const SwipeSimulation swipers(wall.layout);
  SwipeTrial trial;  // the swipers alone: the minimal moves are known beforehand
  const Solver solver(wall.layout);
  trial.minimalMoves = solver.minimalMoveCount(wall.start, solver.startPainted(wall.start)).value_or(0);
  SwipeOdds odds;
  for (auto _ : state) {
    odds = swipers.measure(wall.start, trial);
    benchmark::DoNotOptimize(odds);
  }
  state.counters["randomPainted"] = odds.randomPainted;
  state.counters["greedy"] = odds.greedyFinished;
  state.counters["budget"] = odds.budget;
  state.SetLabel(walls()[index].name);
}

void BM_EditorVerdict(benchmark::State& state) {
  const auto index = static_cast<std::size_t>(state.range(0));
  const Loaded wall = load(index);
  for (auto _ : state) {
    WallVerdict v = WallVerdict::judge(wall.layout, wall.start);
    benchmark::DoNotOptimize(v);
  }
  state.SetLabel(walls()[index].name);
}

BENCHMARK(BM_SwipeTrial)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorVerdict)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
