// The board build, fed any text as a wall template: a template that loads is instantiated
// and its WallController prepares the board, as the house does for each of its walls (see
// tests/game/puzzle/PuzzleWorld.hpp). A built board shows its painter and takes one slide to
// each side, with frames run until the slide ends.
//
// Contracts checked: a board that is built passed BoardController::validateLayout (the house
// relies on the check to pass over walls the board would reject); a built board has a tile
// per cell and its painter on a cell of the board, before and after every slide.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "game/puzzle/BoardController.hpp"
#include "game/puzzle/WallController.hpp"

namespace {

const std::string path = "Walls/Fuzz/Input";

// A slide crosses at most a row of 4096 cells at 0.035 s each; far more than any frame count
// a real slide needs, and still a bound.
constexpr int maxFramesPerSlide = 60 * 150;

void expectPainterOnBoard(const game::BoardController& board, const char* when) {
  const int x = board.painter->x_pos;
  const int z = board.painter->z_pos;
  fuzz::expect(x >= 0 && z >= 0 && x < board.width() && z < board.height(),
               std::string("the painter is off the board ") + when + " at (" + std::to_string(x) + ", " +
                   std::to_string(z) + ")");
}

void play(game::WallController& wall, game::BoardController& board) {
  fuzz::FuzzWorld& world = fuzz::FuzzWorld::get();
  wall.showPainter(false);
  for (game::MOVE_SIDE side : {game::RIGHT, game::UP, game::LEFT, game::DOWN}) {
    board.MovePainter(side);
    for (int frame = 0; board.painterIsMovingNow && frame < maxFramesPerSlide; ++frame) world.flush();
    fuzz::expect(!board.painterIsMovingNow, "a slide does not end");
    expectPainterOnBoard(board, "after a slide");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzWorld& world = fuzz::FuzzWorld::get();
  std::string error;
  const auto wall = engine::Prefab::fromText(path, fuzz::textOf(data, size), error);
  if (!wall) return 0;
  std::string why;
  const bool valid = game::BoardController::validateLayout(*wall, &why);

  engine::GameObject* root = wall->instantiate();
  root->setPrefabSource(path);
  if (auto* controller = root->getComponent<game::WallController>()) {
    controller->prepare();
    game::BoardController* board = controller->board.get();
    if (controller->prepared()) {
      fuzz::expect(valid, "a board was built from a wall validateLayout rejects: " + why);
      fuzz::expect(
          board->tiles.size() == static_cast<std::size_t>(board->width()) * static_cast<std::size_t>(board->height()),
          "the board has " + std::to_string(board->tiles.size()) + " tiles for " + std::to_string(board->width()) +
              " x " + std::to_string(board->height()) + " cells");
      fuzz::expect(board->painter.get() != nullptr, "a built board has no painter");
      expectPainterOnBoard(*board, "at the start");
      (void)board->gridLayout();
      play(*controller, *board);
    }
  }
  engine::destroy(root);
  world.flush();
  return 0;
}
