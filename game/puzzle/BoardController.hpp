#pragma once
// One wall's board: builds a tile per cell from the wall layout, marks the cells under
// fixtures as blocked, puts the painter on its start cell, and slides it on request.
//
// Movement: a request slides the painter toward the side until the next cell is blocked or
// off the board (the slide rule in SlideRule.hpp, the same one the solver uses). Cells are
// painted by timers of their own that run ahead of the painter, one every 0.035 s; the
// painter's x_pos/z_pos change only when the slide ends. Requests made while a slide runs
// are dropped. Every accepted request raises onSuccessMovement before anything moves,
// every request that cannot move the painter one cell raises onFailedMovement.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"
#include "game/puzzle/GridBits.hpp"
#include "game/puzzle/GridCell.hpp"
#include "game/puzzle/GridLayout.hpp"
#include "game/puzzle/MoveSide.hpp"
#include "game/puzzle/PainterController.hpp"
#include "game/puzzle/TileController.hpp"

namespace engine {
class Prefab;
}

namespace game {

class BoardController : public engine::Component {
 public:
  using MOVE_SIDE = game::MOVE_SIDE;
  using OnSuccessMovement = std::function<void(MOVE_SIDE side)>;
  using OnFailedMovement = std::function<void(MOVE_SIDE side)>;

  // Shared by every board: subscribe with add(owner, "method", fn), leave with remove.
  static inline engine::Event<MOVE_SIDE> onSuccessMovement;
  static inline engine::Event<MOVE_SIDE> onFailedMovement;

  static constexpr float stepTime = 0.035f;  // per cell, for the slide and the paint timers
  static constexpr float turnTime = 0.1f;
  static constexpr int turnTweenId = 22123;
  static constexpr float bounceStartScale = 1.15f;
  static constexpr float bounceTime = 0.4f;
  static constexpr float bounceAmplitude = 1.0f;
  static constexpr float bouncePeriod = 0.25f;
  static constexpr int bounceTweenId = 2221113;
  static constexpr float tileHeight = 0.005f;
  static constexpr float painterLift = 0.001f;  // the painter stands this much above its tile

  // ---- set by the layout ----
  engine::PrefabRef tilePrefab;
  engine::PrefabRef painterPrefab;
  engine::Ref<engine::GameObject> tilesParent;
  engine::Ref<engine::GameObject> environmentParent;

  // ---- set by prepare and play ----
  // The painter's grid record; empty until prepare has found a start cell.
  engine::Ref<TileController> painter;
  engine::Ref<PainterController> painterController;
  bool painterIsMovingNow = false;
  // Set by the level flow once it has handled the wall's completion; never cleared.
  bool boardCompleted = false;
  // Every tile, row-major (index z * width + x).
  std::vector<engine::Ref<TileController>> tiles;

  // The running slide: where it ends and the cells it crosses, in order.
  engine::Ref<TileController> lastTileToMove;
  std::vector<engine::Ref<TileController>> crossedTiles;

  // Builds the tiles, the blocked cells and the hidden painter; once per board. A layout
  // without a start marker, or with a start marker cell off the board, is rejected before
  // anything is built: one log line names the wall, and the board stays empty. Returns
  // whether the board was built.
  bool prepare();
  // prepare built the board (tiles and painter).
  bool prepared() const { return prepared_; }

  // Columns and rows of the built board (0 before prepare).
  int width() const { return width_; }
  int height() const { return height_; }

  // The tile of column x, row y, or nullptr off the board.
  TileController* GetTile(int x, int y) const;

  // A movement request toward RIGHT, LEFT, UP or DOWN (see the header comment).
  void MovePainter(MOVE_SIDE side);
  // Gives a tile the painter's wall colour. Callers set isPainted themselves.
  void PaintTile(TileController* tile);

  // The built board as plain values for the solver: blocked cells, painted cells and the
  // painter's cell. nullopt before prepare or when the board is too large for a GridLayout.
  std::optional<GridLayout> gridLayout() const;
  GridBits paintedCells() const;
  // The painter's start cell; nullopt before prepare.
  std::optional<GridCell> startCell() const { return startCell_; }

  // A shortest sequence of moves that paints the wall from its start (the start cell
  // painted, as it is once the painter shows), proven by the solver's exact search; nullopt
  // before prepare or when the wall cannot be finished. minimalMoves is its length, the
  // wall's best. The first call of either searches (at most about 12 ms on a shipped wall,
  // BM_ShippedWallBest in bench/SolverBench.cpp), so a caller that must not stall a frame
  // asks once when the wall comes into play; later calls return the kept answer.
  const std::optional<std::vector<MOVE_SIDE>>& bestMoves() const;
  std::optional<int> minimalMoves() const;

  // Checks a loaded wall template the way prepare would, without building anything: false,
  // with the reason in `error`, when its board could not be prepared.
  static bool validateLayout(const engine::Prefab& wallTemplate, std::string* error = nullptr);

  // The name of the wall this board belongs to, for log lines: the template it was made
  // from when known, else the wall object's name.
  std::string wallName() const;

 private:
  void moveEnd();

  bool prepared_ = false;
  bool prepareCalled_ = false;
  int width_ = 0;
  int height_ = 0;
  std::optional<GridCell> startCell_;
  // bestMoves, found on its first call.
  mutable bool bestSearched_ = false;
  mutable std::optional<std::vector<MOVE_SIDE>> bestMoves_;
  // This painter's own turn and bounce: a new one stops the old one (by these handles, so
  // that the painters of other boards keep theirs).
  engine::Tween turnTween_;
  engine::Tween bounceTween_;
};

}  // namespace game
