// Speed of the puzzle solver on walls of the sizes the game uses: building the stop graph,
// canFinish per position, the shortest solution and the dead-end search; and the exact
// search on the shipped walls, what a board's bestMoves (the wall's proven minimum, which
// the autoplay follows) costs once per wall.

#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "game/puzzle/GridLayout.hpp"
#include "game/puzzle/SlideRule.hpp"
#include "game/puzzle/Solver.hpp"
#include "game/puzzle/WallLayout.hpp"
#include "game/scenes/GameComponents.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace game;

// The rows are views, not copies. They may point at string literals, which live as long as the
// program, but not at strings built on the fly.
struct BenchBoard {
  const char* name;
  std::vector<std::string_view> rows;  // top row first; 'P' is the painter
};

// The table is built on the first call and then shared, so references into it stay valid between
// benchmarks. A benchmark's argument is an index into it, so a board added here is measured only
// once the DenseRange limits at the end of the file are raised.
const std::vector<BenchBoard>& boards() {
  static const std::vector<BenchBoard> all = {
      {"small 4x5", {"P...", ".#..", "...#", "#...", "...."}},
      // Fixtures everywhere but a few corridors.
      {"filled 12x10",
       {
           ".#..........",
           ".#.#.######.",
           ".#.#.######.",
           ".....######.",
           ".###.#####..",
           ".###......P.",
           ".#########..",
           ".#########..",
           ".#########..",
           ".#########..",
       }},
      // A door of 2 x 3 on the bottom row, windows of 2 x 3 and 2 x 2, one-cell decorations.
      {"open 12x10",
       {
           "..##...#...#",
           "............",
           ".##.#.......",
           ".##.###...P#",
           ".##.##....#.",
           ".#..##....#.",
           "............",
           "##..........",
           "##.........#",
           "##.....#....",
       }},
      // Nothing at all: cannot be finished, every question is answered at once.
      {"empty 12x10",
       {
           "............",
           "............",
           "............",
           "............",
           "............",
           "............",
           "............",
           "............",
           "............",
           "P...........",
       }},
  };
  return all;
}

// A parsed board ready for the solver: `painted` holds one bit per cell, at the position
// layout.index() gives.
struct Loaded {
  GridLayout layout;
  GridCell painter;
  GridBits painted;
};

Loaded load(std::size_t index) {
  const ParsedGrid parsed = parseGrid(boards()[index].rows);
  // A board that doesn't parse is a mistake in the table above, so the whole run stops with the
  // parser's message instead of reporting times for the other boards.
  if (!parsed.layout || !parsed.painter) {
    std::fprintf(stderr, "SolverBench: board \"%s\" does not parse: %s\n", boards()[index].name, parsed.error.c_str());
    std::abort();
  }
  Loaded board{*parsed.layout, *parsed.painter, parsed.painted};
  // The cell the painter stands on counts as painted before the first move, whatever the parser
  // marked, so every benchmark starts from the same state.
  board.painted.set(board.layout.index(board.painter));
  return board;
}

void BM_SolverBuild(benchmark::State& state) {
  const auto index = static_cast<std::size_t>(state.range(0));
  const Loaded board = load(index);
  for (auto _ : state) {
    // Parsing is done before the loop, so an iteration times just the construction and destruction
    // of the solver. DoNotOptimize keeps the compiler from dropping the otherwise unused object.
    Solver solver(board.layout);
    benchmark::DoNotOptimize(solver);
  }
  state.SetLabel(boards()[index].name);
}

// canFinish at every position along a solution: the positions play goes through.
void BM_CanFinish(benchmark::State& state) {
  const auto index = static_cast<std::size_t>(state.range(0));
  const Loaded board = load(index);
  const Solver solver(board.layout);
  // The starting position goes in first, so the list is never empty, even for a board without a
  // solution, and the modulo in the timed loop can't divide by zero.
  std::vector<std::pair<GridCell, GridBits>> positions{{board.painter, board.painted}};
  GridCell painter = board.painter;
  GridBits painted = board.painted;
  for (const MOVE_SIDE side : solver.solve(board.painter, board.painted).moves) {
    // Each move is replayed from where the last one stopped: the crossed cells are painted, then
    // the painter moves to the stop, and only then is the pair stored. A solution of 7 moves
    // therefore gives 8 positions, the last one being the finished wall.
    const SlidePath path = slide(board.layout, painter, side);
    for (const GridCell c : path.crossed) painted.set(board.layout.index(c));
    painter = path.stop;
    positions.emplace_back(painter, painted);
  }
  std::size_t k = 0;
  for (auto _ : state) {
    const auto& [cell, done] = positions[k];
    benchmark::DoNotOptimize(solver.canFinish(cell, done));
    // One position is asked per iteration, in turn: with 8 positions k runs from 0 to 7 and starts
    // again. The reported time is thus an average over the solution, not the cost of one position.
    k = (k + 1) % positions.size();
  }
  state.SetLabel(std::string(boards()[index].name) + ", " + std::to_string(positions.size()) + " positions");
}

void BM_Solve(benchmark::State& state) {
  const auto index = static_cast<std::size_t>(state.range(0));
  const Loaded board = load(index);
  const Solver solver(board.layout);
  // Declared outside the loop so that the counters below can read the last answer. Every iteration
  // solves the same start, so the counters describe the board and not the number of iterations.
  SolveResult result;
  for (auto _ : state) {
    result = solver.solve(board.painter, board.painted);
    benchmark::DoNotOptimize(result);
  }
  state.counters["moves"] = static_cast<double>(result.moves.size());
  state.counters["optimal"] = result.optimal ? 1 : 0;
  state.counters["expanded"] = static_cast<double>(result.expandedStates);
  state.SetLabel(boards()[index].name);
}

void BM_FindDeadEnd(benchmark::State& state) {
  const auto index = static_cast<std::size_t>(state.range(0));
  const Loaded board = load(index);
  const Solver solver(board.layout);
  bool found = false;
  for (auto _ : state) {
    const auto dead = solver.findDeadEnd(board.painter, board.painted);
    // The answer itself ends with the iteration, so whether there was one is kept for the counter:
    // 1 for a dead end found, 0 for none.
    found = dead.has_value();
    benchmark::DoNotOptimize(dead);
  }
  state.counters["deadEnd"] = found ? 1 : 0;
  state.SetLabel(boards()[index].name);
}

struct ShippedWall {
  std::string path;
  GridLayout layout;
  GridCell start;
};

// Every shipped wall template, read as the game reads it.
const std::vector<ShippedWall>& shippedWalls() {
  static const std::vector<ShippedWall> all = [] {
    engine::Log::setQuiet(true);
    game::registerGameComponents();
    std::vector<ShippedWall> out;
    for (int h = 4; h <= 12; ++h)
      for (int w = 4; w <= 10; ++w)
        for (const char* variant : {"/", "/filled/"})
          for (int n = 1; n <= 12; ++n) {
            const std::string path =
                "Walls/" + std::to_string(h) + "x" + std::to_string(w) + variant + std::to_string(n);
            if (!std::filesystem::exists(engine::Resources::root() / (path + ".json"))) continue;
            const engine::Prefab* prefab = engine::Resources::load(path);
            std::string error;
            const auto layout = prefab ? WallLayout::fromTemplate(*prefab, error) : std::nullopt;
            if (!layout || !layout->grid() || !layout->startCell()) {
              std::fprintf(stderr, "SolverBench: %s does not read as a wall\n", path.c_str());
              std::abort();
            }
            out.push_back({path, *layout->grid(), *layout->startCell()});
          }
    return out;
  }();
  return all;
}

const ShippedWall& shippedWall(const std::string& path) {
  for (const ShippedWall& w : shippedWalls())
    if (w.path == path) return w;
  std::fprintf(stderr, "SolverBench: no shipped wall %s\n", path.c_str());
  std::abort();
}

// The slowest shipped walls for the exact search (found by BM_AllShippedWallsBest), and one
// of the fixed levels' for comparison: the solver built and the exact search run from the
// start, as a board's first bestMoves call does.
void BM_ShippedWallBest(benchmark::State& state) {
  static const char* const paths[] = {"Walls/10x9/filled/10", "Walls/11x8/filled/6", "Walls/12x8/filled/9",
                                      "Walls/12x7/6"};
  const ShippedWall& wall = shippedWall(paths[state.range(0)]);
  SolveResult result;
  for (auto _ : state) {
    const Solver solver(wall.layout);
    result = solver.solveExact(wall.start, solver.startPainted(wall.start));
    benchmark::DoNotOptimize(result);
  }
  state.counters["moves"] = static_cast<double>(result.moves.size());
  state.counters["expanded"] = static_cast<double>(result.expandedStates);
  state.SetLabel(wall.path);
}

// Every shipped wall once per iteration: the slowest one's time (max_ms, named in the label)
// and the mean.
void BM_AllShippedWallsBest(benchmark::State& state) {
  const auto& walls = shippedWalls();
  double slowest = 0, total = 0;
  std::string slowestPath;
  for (auto _ : state) {
    for (const ShippedWall& wall : walls) {
      const auto t0 = std::chrono::steady_clock::now();
      const Solver solver(wall.layout);
      benchmark::DoNotOptimize(solver.solveExact(wall.start, solver.startPainted(wall.start)));
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      total += ms;
      if (ms > slowest) {
        slowest = ms;
        slowestPath = wall.path;
      }
    }
  }
  state.counters["walls"] = static_cast<double>(walls.size());
  state.counters["max_ms"] = slowest;
  state.counters["mean_ms"] = total / static_cast<double>(walls.size() * state.iterations());
  state.SetLabel("slowest " + slowestPath);
}

}  // namespace

BENCHMARK(BM_SolverBuild)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanFinish)->DenseRange(0, 3)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Solve)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindDeadEnd)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShippedWallBest)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllShippedWallsBest)->Iterations(3)->Unit(benchmark::kMillisecond);
