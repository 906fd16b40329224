/*
 * Takes one wall template through the game's own steps, from loading to a prepared board, and
 * records what it finds in a WallFacts. A step the rest depends on, such as loading or building
 * the board, adds a problem and returns at once. Other faults are added to the list and the work
 * goes on, so one run can show several. The prepared board is turned into a grid, and the solver,
 * the swipers and the identity keys work from that grid.
 */
#include "WallInspector.hpp"

#include "LayoutNormalizer.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "game/editor/PuzzleIdentity.hpp"
#include "game/editor/SwipeSimulation.hpp"
#include "game/puzzle/HouseObjectInfo.hpp"
#include "game/puzzle/Solver.hpp"
#include "game/puzzle/WallController.hpp"
#include "game/puzzle/WallLayout.hpp"

namespace walls {

namespace {

std::string movesText(const std::vector<game::MOVE_SIDE>& moves) {
  std::string s;
  for (auto m : moves) s += (s.empty() ? "" : " ") + std::string(game::moveSideName(m));
  // A start that is already a dead end comes with an empty move list, which then reads "a dead end
  // after no move".
  return s.empty() ? "no move" : s;
}

}  // namespace

// From the instantiate call on, each way out must destroy the instance, so a new early return
// needs its own destroy. Fields not reached by then keep their defaults.
WallFacts WallInspector::inspect(const std::string& resourcePath) {
  WallFacts facts;
  facts.path = resourcePath;
  const engine::Prefab* prefab = engine::Resources::load(resourcePath);
  if (!prefab) {
    facts.problems.push_back("does not load (the prefab log line says why)");
    return facts;
  }
  const auto file = engine::Resources::resolve(resourcePath, ".json");
  const auto text = file ? engine::Resources::loadBytes(resourcePath, ".json") : std::nullopt;
  if (!text || LayoutNormalizer::normalizedText(*prefab) != *text)
    facts.problems.push_back("not in normal form (run: walls normalize)");

  engine::GameObject* instance = prefab->instantiate();
  auto* wall = instance->getComponent<game::WallController>();
  if (!wall) {
    facts.problems.push_back("the root has no WallController");
    engine::destroy(instance);
    return facts;
  }
  wall->prepare();
  game::BoardController* board = wall->board.get();
  if (!wall->prepared() || !board || !board->painter) {
    facts.problems.push_back("its board cannot be built (the board's log line says why)");
    engine::destroy(instance);
    return facts;
  }
  facts.width = board->width();
  facts.height = board->height();

  // Exactly one start marker, every cell of it on the board.
  if (engine::GameObject* env = wall->envirenment.get()) {
    for (engine::Transform* child : env->transform().children()) {
      engine::GameObject& o = child->gameObject();
      if (!o.compareTag(game::WallLayout::startMarkerTag)) {
        if (o.getComponent<game::HouseObjectInfo>()) ++facts.fixtures;
        continue;
      }
      ++facts.startMarkers;
      const auto* info = o.getComponent<game::HouseObjectInfo>();
      const glm::vec3 p = child->localPosition();
      const int x = static_cast<int>(p.x), z = static_cast<int>(p.z);
      const int sx = info ? info->footprintX() : 1, sz = info ? info->footprintZ() : 1;
      // The position is the marker's lowest corner: at x 3 with a footprint of 2 on a board 4
      // wide, 3 + 2 = 5 is over 4 and is reported.
      if (x < 0 || z < 0 || x + sx > facts.width || z + sz > facts.height)
        facts.problems.push_back("start marker \"" + o.name() + "\" reaches off the board");
    }
  }
  if (facts.startMarkers != 1)
    facts.problems.push_back(std::to_string(facts.startMarkers) + " start markers instead of exactly one");

  const auto grid = board->gridLayout();
  if (!grid) {
    facts.problems.push_back("the board is too large for the solver");
    engine::destroy(instance);
    return facts;
  }
  const game::GridCell start{board->painter->x_pos, board->painter->z_pos};
  if (grid->isBlocked(start)) facts.problems.push_back("the painter starts on a blocked cell");
  const game::Solver solver(*grid);
  facts.freeCells = solver.freeCells().count();
  const game::GridBits painted = solver.startPainted(start);
  // Cells painted at the start need no move to cover them, so they are taken out first. Dead ends
  // are searched for only when this test passes, so a wall with an unreachable cell gets one
  // message, not two.
  if (!solver.freeCells().minus(painted).isSubsetOf(solver.coverableCells(start))) {
    facts.problems.push_back("some free cell can never be painted:\n" +
                             grid->render(start, solver.coverableCells(start)));
  } else if (const auto dead = solver.findDeadEnd(start)) {
    facts.problems.push_back("a dead end after " + movesText(dead->moves) + ":\n" +
                             grid->render(dead->painter, dead->painted));
  }
  facts.minimalMoves = solver.minimalMoveCount(start, painted);
  if (!facts.minimalMoves) facts.problems.push_back("cannot be finished");
  // Without a free start cell no games are played, and both figures stay at -1 for "not played".
  if (!grid->isBlocked(start)) {
    const game::SwipeSimulation swipers(*grid);
    game::SwipeTrial trial;
    trial.minimalMoves = facts.minimalMoves.value_or(0);
    const game::SwipeOdds odds = swipers.measure(start, trial);
    facts.randomPainted = odds.randomPaintedPercent();
    facts.greedyFinished = odds.greedyFinished;
    facts.sweepLike = swipers.sweepLike(start);
  }
  // The keys are taken even from a wall with problems, as long as it has a grid.
  facts.puzzleKey = game::PuzzleIdentity::key(*grid, start);
  facts.patternKey = game::PuzzleIdentity::patternKey(*grid);
  engine::destroy(instance);
  return facts;
}

}  // namespace walls
