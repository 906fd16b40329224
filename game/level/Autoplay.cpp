#include "game/level/Autoplay.hpp"

#include "engine/ads/AdCard.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/level/GameplayController.hpp"
#include "game/level/HouseController.hpp"
#include "game/puzzle/BoardController.hpp"
#include "game/puzzle/GridLayout.hpp"
#include "game/puzzle/SlideRule.hpp"
#include "game/puzzle/Solver.hpp"
#include "game/puzzle/TileController.hpp"
#include "game/puzzle/WallController.hpp"
#include "game/state/Var.hpp"
#include "game/ui/AndroidRateController.hpp"
#include "game/ui/UILevelCompleted.hpp"

namespace game {

Autoplay* Autoplay::install(engine::ScriptedInput& input, int levels) {
  auto* o = engine::GameObject::create("[Autoplay]");
  engine::SceneManager::get().dontDestroyOnLoad(o);
  auto* a = o->addComponent<Autoplay>();
  // Only the address is kept, so the input object must outlive this component.
  a->input_ = &input;
  a->levelsToPlay = levels;
  return a;
}

glm::vec2 Autoplay::scenePoint() {
  const glm::vec2 size(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  // The middle of the screen shows the wall; try a few spots in case a panel covers it.
  for (const glm::vec2 f :
       {glm::vec2(0.5f, 0.45f), glm::vec2(0.5f, 0.3f), glm::vec2(0.3f, 0.6f), glm::vec2(0.7f, 0.35f)}) {
    const glm::vec2 p = size * f;
    if (!engine::EventSystem::raycast(p)) return p;
  }
  // With all four spots covered the centre is returned regardless, so callers get a point in any
  // case but not necessarily a free one.
  return size * 0.5f;
}

void Autoplay::tap(glm::vec2 point) {
  if (Var::IsMobile()) {
    input_->touchBegin(point, 0);
    input_->touchEnd(point, 2);
  } else {
    input_->mouseDown(point, 0);
    input_->mouseUp(point, 2);
  }
}

void Autoplay::drag(MOVE_SIDE side) {
  glm::vec2 dir(0.0f);
  switch (side) {
    case RIGHT: dir = {1, 0}; break;
    case LEFT: dir = {-1, 0}; break;
    case UP: dir = {0, 1}; break;
    case DOWN: dir = {0, -1}; break;
    // Leaves before anything is sent, so moves_ counts only real drags.
    case UNKNOWN: return;
  }
  const glm::vec2 from = scenePoint();
  const glm::vec2 to = from + dir * dragPixels;
  if (Var::IsMobile())
    input_->touchDrag(from, to, 4);
  else
    input_->mouseDrag(from, to, 4);
  ++moves_;
}

MOVE_SIDE Autoplay::nextMove(const WallController& wall) {
  if (!wall.board) return UNKNOWN;
  const BoardController& board = *wall.board;
  const auto layout = board.gridLayout();
  if (!board.painter || !layout) return UNKNOWN;
  const GridCell at{board.painter->x_pos, board.painter->z_pos};
  if (!layout->contains(at)) return UNKNOWN;
  const GridBits painted = board.paintedCells() & layout->freeCells();

  // On the board's best way from its start, the next move of that way: one search per wall.
  const auto& best = board.bestMoves();
  if (const auto start = board.startCell(); best && start) {
    GridCell cell = *start;
    GridBits done;  // the start cell is painted once the painter shows
    if (!layout->isBlocked(cell)) done.set(layout->index(cell));
    for (const MOVE_SIDE side : *best) {
      if (cell == at && done == painted) return side;
      const SlidePath path = slide(*layout, cell, side);
      for (const GridCell c : path.crossed) done.set(layout->index(c));
      cell = path.stop;
    }
  }
  // Anywhere else (the wall was played by hand before), a shortest way on from here.
  const SolveResult r = Solver(*layout).solveExact(at, painted);
  return r.solved && !r.moves.empty() ? r.moves.front() : UNKNOWN;
}

void Autoplay::update() {
  if (!input_ || quitting_) return;
  if (wait_ > 0.0f) {
    wait_ -= engine::Time::deltaTime();
    return;
  }
  if (input_->pending()) return;
  // An advert covers the screen: sit it out like a player and press its close button once
  // it shows (a rewarded video is watched to its end).
  if (auto* card = engine::findObjectOfType<engine::AdCard>()) {
    engine::Button* close = card->closeButton();
    if (!card->closable() || !close) return;
    if (auto frame = engine::RectTransform::frameOf(close->gameObject())) {
      tap(frame->screenBounds().center());
      ++advertsClosed_;
      wait_ = 0.5f;
    }
    return;
  }
  if (!controller_) controller_ = engine::findObjectOfType<GameplayController>();
  GameplayController* gc = controller_.get();
  if (!gc || !gc->house) return;

  // The rate popup (on a phone) covers the game: close it as a player who would rather play.
  if (gc->ui_AndroidRateLayer && gc->ui_AndroidRateLayer->activeInHierarchy()) {
    auto* rate = gc->ui_AndroidRateLayer->getComponent<AndroidRateController>();
    engine::Button* close = rate && rate->closeButton ? rate->closeButton.get() : nullptr;
    if (!close || !close->isClickable()) return;
    if (auto frame = engine::RectTransform::frameOf(close->gameObject())) {
      tap(frame->screenBounds().center());
      wait_ = 0.5f;
    }
    return;
  }

  if (!gc->levelStarted) {
    tap(scenePoint());
    wait_ = 1.0f;
    return;
  }

  if (gc->levelCompleted) {
    if (counted_.get() != gc) {
      counted_ = gc;
      ++played_;
      engine::Log::info("autoplay", "level " + std::to_string(gc->level - 1) + " done (" + std::to_string(played_) +
                                        " of " + std::to_string(levelsToPlay) + ") at frame " +
                                        std::to_string(engine::Time::frameCount()));
      // Let the celebration play before pressing next or quitting.
      wait_ = 2.5f;
      return;
    }
    if (played_ >= levelsToPlay) {
      quitting_ = true;
      if (auto* rt = engine::Runtime::current()) rt->requestQuit(0);
      return;
    }
    // Press next once it has popped in.
    auto* screen = gc->ui_LevelCompleted ? gc->ui_LevelCompleted->getComponent<UILevelCompleted>() : nullptr;
    engine::Button* next = screen && screen->nextButton ? screen->nextButton.get() : nullptr;
    if (!next || !next->isClickable() || next->transform().localScale().x < 0.95f) return;
    if (auto frame = engine::RectTransform::frameOf(next->gameObject())) {
      tap(frame->screenBounds().center());
      wait_ = 1.0f;
    }
    return;
  }

  for (const auto& w : gc->house->walls) {
    if (!w || !w->canPaint || w->isFullyPainted) continue;
    if (!w->board || w->board->painterIsMovingNow || !w->board->painter) return;
    if (!w->board->painter->gameObject().activeInHierarchy()) return;  // still popping in
    const MOVE_SIDE side = nextMove(*w);
    if (side != UNKNOWN) {
      drag(side);
      wait_ = pause;
    }
    return;
  }
}

}  // namespace game
