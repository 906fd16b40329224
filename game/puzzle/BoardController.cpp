#include "game/puzzle/BoardController.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/tween/Sequence.hpp"
#include "game/puzzle/HouseObjectInfo.hpp"
#include "game/puzzle/SlideRule.hpp"
#include "game/puzzle/Solver.hpp"
#include "game/puzzle/WallLayout.hpp"
#include "game/state/Var.hpp"
#include "game/ui/SoundSingleton.hpp"

namespace game {

namespace {

bool templateHas(const engine::Prefab& prefab, const char* type) {
  for (const auto& c : prefab.root().effectiveComponents())
    if (c.type == type) return true;
  return false;
}

void setColor(engine::GameObject& o, const glm::vec4& color) {
  if (auto* renderer = o.getComponent<engine::MeshRenderer>()) renderer->setColor(color);
}

}  // namespace

std::string BoardController::wallName() const {
  // The wall template the board was built from: the nearest object above the board that came
  // from a template (the house names each wall after its path), else the top of the tree.
  const engine::GameObject* o = gameObject().parent();
  const engine::GameObject* top = &gameObject();
  for (; o; o = o->parent()) {
    if (!o->prefabSource().empty()) return o->prefabSource();
    top = o;
  }
  return top->name();
}

bool BoardController::prepare() {
  if (prepareCalled_) {
    // A second set of tiles over the first would leave a board nobody can finish.
    engine::Log::warning("board", wallName() + ": the board is already prepared; left as it is");
    return prepared_;
  }
  prepareCalled_ = true;

  const auto reject = [this](const std::string& why) {
    engine::Log::error("board", wallName() + ": " + why + "; the wall is not built");
    return false;
  };
  if (!tilesParent) return reject("the board has no tilesParent");
  const WallLayout layout = WallLayout::fromObjects(gameObject(), environmentParent.get());
  if (const std::string fault = layout.fault(); !fault.empty()) return reject(fault);
  const engine::Prefab* tileTemplate = tilePrefab.get();
  if (!tileTemplate) return reject("tilePrefab \"" + tilePrefab.path() + "\" names no template");
  if (!templateHas(*tileTemplate, "TileController"))
    return reject("tile template \"" + tilePrefab.path() + "\" has no TileController");
  const engine::Prefab* painterTemplate = painterPrefab.get();
  if (!painterTemplate) return reject("painterPrefab \"" + painterPrefab.path() + "\" names no template");
  if (!templateHas(*painterTemplate, "TileController") || !templateHas(*painterTemplate, "PainterController"))
    return reject("painter template \"" + painterPrefab.path() + "\" lacks its TileController or PainterController");

  width_ = layout.width;
  height_ = layout.height;
  engine::Transform& parent = tilesParent->transform();
  tiles.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int z = 0; z < height_; ++z) {
    for (int x = 0; x < width_; ++x) {
      engine::GameObject* o = engine::instantiate(*tileTemplate, &parent);
      o->transform().setLocalPosition({static_cast<float>(x) + 0.5f, tileHeight, static_cast<float>(z) + 0.5f});
      auto* tile = o->getComponent<TileController>();
      tile->x_pos = x;
      tile->z_pos = z;
      tiles.emplace_back(tile);
    }
  }

  // Blocked cells look painted from the start: they take the colour painting gives.
  const glm::vec4 blockedColor = Var::getWallColor(Var::getEnviromentColor());
  std::size_t k = 0;
  for (engine::Transform* child : environmentParent->transform().children()) {
    engine::GameObject& o = child->gameObject();
    if (!o.getComponent<HouseObjectInfo>()) continue;
    const WallLayout::Footprint& f = layout.footprints[k++];
    // Only the part of a footprint that lies on the board has tiles.
    for (int z = std::max(f.z, 0); z < std::min(f.z + f.sizeZ, height_); ++z) {
      for (int x = std::max(f.x, 0); x < std::min(f.x + f.sizeX, width_); ++x) {
        TileController* tile = GetTile(x, z);
        if (f.startMarker) {
          if (tile) tile->isPainterStartTile = true;
        } else if (tile) {
          tile->isUsed = true;
          setColor(tile->gameObject(), blockedColor);
        }
      }
    }
    // The marker only shows where the painter starts while the layout is edited.
    if (f.startMarker) o.setActive(false);
  }

  TileController* start = nullptr;
  for (const auto& t : tiles) {
    if (t && t->isPainterStartTile) {
      start = t.get();
      break;
    }
  }
  if (!start) return reject("no start cell");  // fault() rules this out; kept for safety

  engine::GameObject* p = engine::instantiate(*painterTemplate, &parent);
  painter = p->getComponent<TileController>();
  painterController = p->getComponent<PainterController>();
  painterController->prepare(Var::getCurrentCharacterType());
  // Hidden until the wall controller shows it.
  p->setActive(false);
  painter->x_pos = start->x_pos;
  painter->z_pos = start->z_pos;
  p->transform().setLocalPosition(start->transform().localPosition() + glm::vec3(0.0f, painterLift, 0.0f));
  startCell_ = GridCell{start->x_pos, start->z_pos};
  prepared_ = true;
  return true;
}

TileController* BoardController::GetTile(int x, int y) const {
  // The board builds its tiles row by row, so a cell's tile is normally at its own index.
  if (x >= 0 && y >= 0 && x < width_ && y < height_) {
    const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    if (i < tiles.size()) {
      TileController* t = tiles[i].get();
      if (t && t->x_pos == x && t->z_pos == y) return t;
    }
  }
  for (const auto& ref : tiles) {
    TileController* t = ref.get();
    if (t && t->x_pos == x && t->z_pos == y) return t;
  }
  return nullptr;
}

void BoardController::MovePainter(MOVE_SIDE side) {
  if (painterIsMovingNow) return;
  if (!painter) {
    engine::Log::warning("board", wallName() + ": a move request on a board without a painter is ignored");
    return;
  }

  // The board's own tiles answer the slide rule: a missing tile stops the painter like the
  // board's edge.
  const SlidePath path = slide(width_, height_, GridCell{painter->x_pos, painter->z_pos}, side, [this](int x, int z) {
    const TileController* t = GetTile(x, z);
    return !t || t->isUsed;
  });
  if (!path.moved()) {
    onFailedMovement(side);
    return;
  }
  crossedTiles.clear();
  for (const GridCell& c : path.crossed) crossedTiles.emplace_back(GetTile(c.x, c.z));
  lastTileToMove = crossedTiles.back();

  onSuccessMovement(side);
  // A handler may have torn the board down (a scene change); nothing more to animate then.
  if (!painter || !lastTileToMove) return;

  const std::string clip = "paint_" + std::to_string(engine::Random::range(1, 7));
  if (auto* sound = SoundSingleton::Instance()) sound->playSound(clip);

  engine::Transform& painterTransform = painter->transform();
  const bool roller = painterController && painterController->charType == Var::ROLLER;
  const float facing = roller ? rollerFacingAngle(side) : 0.0f;
  turnTween_.kill();
  turnTween_ = engine::Tween::localRotate(painterTransform, glm::vec3(0.0f, facing, 0.0f), turnTime)
                   .setEase(engine::Ease::InOutSine)
                   .setId(turnTweenId);

  painterIsMovingNow = true;
  const glm::vec3 end = lastTileToMove->transform().localPosition();
  const glm::vec3 target{end.x, painterTransform.localPosition().y, end.z};
  const float duration = static_cast<float>(path.crossed.size() + 1) * stepTime;
  // The slide belongs to the board, not to the painter: hiding the painter stops its turn
  // and bounce, but the slide still ends and frees the board for the next request.
  engine::Sequence::create(*this)
      .append(engine::Tween::localMove(painterTransform, target, duration))
      .appendCallback([this] { moveEnd(); });

  // The painting runs ahead of the painter, one cell per step, on timers of its own.
  const engine::Ref<BoardController> self(this);
  for (std::size_t i = 0; i < crossedTiles.size(); ++i) {
    const engine::Ref<TileController> tileToPaint = crossedTiles[i];
    engine::Tween::delayedCall(engine::TweenTarget(tileToPaint), static_cast<float>(i) * stepTime, [self, tileToPaint] {
      TileController* t = tileToPaint.get();
      BoardController* b = self.get();
      if (!t) return;
      t->isPainted = true;
      if (b) b->PaintTile(t);
    });
  }
}

void BoardController::moveEnd() {
  painterIsMovingNow = false;
  if (!painter) return;
  if (lastTileToMove) {
    painter->x_pos = lastTileToMove->x_pos;
    painter->z_pos = lastTileToMove->z_pos;
  }
  if (boardCompleted) return;
  bounceTween_.kill();
  engine::Transform& t = painter->transform();
  t.setLocalScale(glm::vec3(bounceStartScale));
  bounceTween_ = engine::Tween::scale(t, 1.0f, bounceTime)
                     .setEase(engine::Ease::OutElastic, bounceAmplitude, bouncePeriod)
                     .setId(bounceTweenId);
}

void BoardController::PaintTile(TileController* tile) {
  if (!tile) return;
  const Var::WALL_PAINT paint = painterController ? painterController->paintType : Var::getEnviromentColor();
  setColor(tile->gameObject(), Var::getWallColor(paint));
}

std::optional<GridLayout> BoardController::gridLayout() const {
  if (!prepared_ || width_ * height_ > GridLayout::maxCells) return std::nullopt;
  GridLayout layout(width_, height_);
  for (const auto& ref : tiles)
    if (const TileController* t = ref.get(); t && t->isUsed) layout.setBlocked(t->x_pos, t->z_pos);
  return layout;
}

GridBits BoardController::paintedCells() const {
  GridBits bits;
  if (width_ * height_ > GridBits::capacity) return bits;
  for (const auto& ref : tiles) {
    const TileController* t = ref.get();
    if (t && t->isPainted && t->x_pos >= 0 && t->x_pos < width_ && t->z_pos >= 0 && t->z_pos < height_)
      bits.set(t->z_pos * width_ + t->x_pos);
  }
  return bits;
}

const std::optional<std::vector<MOVE_SIDE>>& BoardController::bestMoves() const {
  if (!bestSearched_ && prepared_) {
    bestSearched_ = true;
    if (const auto layout = gridLayout(); layout && startCell_) {
      const Solver solver(*layout);
      SolveResult best = solver.solveExact(*startCell_, solver.startPainted(*startCell_));
      if (best.solved) bestMoves_ = std::move(best.moves);
    }
  }
  return bestMoves_;
}

std::optional<int> BoardController::minimalMoves() const {
  const auto& best = bestMoves();
  if (!best) return std::nullopt;
  return static_cast<int>(best->size());
}

bool BoardController::validateLayout(const engine::Prefab& wallTemplate, std::string* error) {
  std::string why;
  if (const auto layout = WallLayout::fromTemplate(wallTemplate, why)) why = layout->fault();
  if (error) *error = why;
  return why.empty();
}

}  // namespace game
