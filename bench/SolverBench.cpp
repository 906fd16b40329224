// Speed of the puzzle solver on walls of the sizes the game uses: building the stop graph,
// canFinish per position, the shortest solution and the dead-end search.

#include "game/puzzle/GridLayout.hpp"
#include "game/puzzle/SlideRule.hpp"
#include "game/puzzle/Solver.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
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

}  // namespace

// DenseRange includes both ends, so 0 to 3 runs each of the four boards once. Nothing checks the
// index against the table, so the upper limit must stay below the number of boards.
BENCHMARK(BM_SolverBuild)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanFinish)->DenseRange(0, 3)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Solve)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindDeadEnd)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
