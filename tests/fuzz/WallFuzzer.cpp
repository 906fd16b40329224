// The wall loader, fed any text as a wall template, read and checked as the game and the
// wall tool do: loaded by the prefab loader, judged by BoardController::validateLayout (the
// house passes over a wall it rejects), read as a WallLayout, put in normal form by the
// wall tool's normaliser, and handed to the solver. The solver's exact move count is left
// out: it can take seconds on an open wall, which the fuzzer would report as a hang.
//
// Contracts checked: validateLayout agrees with the layout's own fault(); a layout without
// fault has a start cell on the board; the normal form of a template loads, and putting it
// in normal form again changes nothing.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.hpp"
#include "engine/core/Prefab.hpp"
#include "game/puzzle/BoardController.hpp"
#include "game/puzzle/Solver.hpp"
#include "game/puzzle/WallLayout.hpp"
#include "tools/walls/LayoutNormalizer.hpp"

namespace {

const std::string path = "Walls/Fuzz/Input";

void checkNormalForm(const engine::Prefab& wall) {
  const std::string normal = walls::LayoutNormalizer::normalizedText(wall);
  fuzz::FuzzWorld::get().flush();
  std::string error;
  const auto again = engine::Prefab::fromText(path, normal, error);
  fuzz::expect(again != nullptr, "the normal form does not load:\n" + error + "\n" + normal);
  const std::string twice = walls::LayoutNormalizer::normalizedText(*again);
  fuzz::FuzzWorld::get().flush();
  fuzz::expect(twice == normal, "normalising twice changes the file:\n" + normal + "\nthen\n" + twice);
}

void solve(const game::GridLayout& grid, game::GridCell start) {
  if (grid.isBlocked(start)) return;  // the wall tool's fault "the painter starts on a blocked cell"
  const game::Solver solver(grid);
  const game::GridBits painted = solver.startPainted(start);
  const game::GridBits coverable = solver.coverableCells(start);
  if (!solver.freeCells().minus(painted).isSubsetOf(coverable)) return;  // a cell that cannot be painted
  (void)solver.findDeadEnd(start);
  const game::SolveResult result = solver.solve(start, painted);
  fuzz::expect(!result.solved || solver.canFinish(start, painted), "solved a wall that cannot be finished");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzWorld::get();
  std::string error;
  const auto wall = engine::Prefab::fromText(path, fuzz::textOf(data, size), error);
  if (!wall) return 0;

  std::string why;
  const bool valid = game::BoardController::validateLayout(*wall, &why);
  fuzz::expect(valid == why.empty(), "validateLayout says " + std::to_string(valid) + " with \"" + why + "\"");
  checkNormalForm(*wall);

  std::string layoutError;
  const auto layout = game::WallLayout::fromTemplate(*wall, layoutError);
  if (!layout) {
    fuzz::expect(!valid, "validateLayout passes a wall whose layout does not read: " + layoutError);
    return 0;
  }
  fuzz::expect(layout->fault() == why,
               "validateLayout and the layout differ: \"" + why + "\" / \"" + layout->fault() + "\"");
  if (!valid) return 0;

  const auto start = layout->startCell();
  fuzz::expect(start.has_value(), "a layout without fault has no start cell");
  fuzz::expect(start->x >= 0 && start->z >= 0 && start->x < layout->width && start->z < layout->height,
               "the start cell is off the board");
  if (const auto grid = layout->grid()) solve(*grid, *start);
  return 0;
}
