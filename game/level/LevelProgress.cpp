/*
 * Each frame update() compares the level controller's state with what has already been handled and
 * turns the differences into one-time steps: making the tracker, bringing a wall into play,
 * logging a finished wall, reporting the level. Slides arrive separately, through the boards'
 * success event, and are counted in tracker_. current_, started_ and reported_ keep a step from
 * repeating on the next frame. finishLevel() reads the tracker's totals, offers them as the
 * level's best and hands the figures to the level-complete screen.
 */
#include "game/level/LevelProgress.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "game/level/GameplayController.hpp"
#include "game/level/HouseController.hpp"
#include "game/level/LevelRewards.hpp"
#include "game/puzzle/BoardController.hpp"
#include "game/puzzle/WallController.hpp"
#include "game/rewards/CoinRounding.hpp"
#include "game/ui/LevelScreens.hpp"
#include "game/ui/PausePopup.hpp"
#include "game/ui/UIGameplay.hpp"
#include "game/ui/UILevelCompleted.hpp"

namespace game {

LevelProgress::LevelProgress() {
  defineOperation("pause", [this] { pause(); });
}

glm::vec2 LevelProgress::hintDirection(MOVE_SIDE side) {
  switch (side) {
    case RIGHT: return {1.0f, 0.0f};
    case LEFT: return {-1.0f, 0.0f};
    case UP: return {0.0f, 1.0f};
    case DOWN: return {0.0f, -1.0f};
    // An UNKNOWN move also comes out as right, but wallInPlay() puts the hint away instead of
    // asking for one.
    case UNKNOWN: break;
  }
  return {1.0f, 0.0f};
}

void LevelProgress::onEnable() {
  // The event belongs to the class, not to one board, and passes just the side, so onSlide() has
  // to work out the wall itself.
  BoardController::onSuccessMovement.add(this, "countMove", [this](MOVE_SIDE) { onSlide(); });
}

void LevelProgress::onDisable() { BoardController::onSuccessMovement.remove(this, "countMove"); }

GameplayController* LevelProgress::controller() {
  if (!controller_) controller_ = gameObject().getComponent<GameplayController>();
  return controller_.get();
}

// Matches walls by identity. It reads controller_ without looking it up, so it gives -1 until
// controller() has found one; the tracker ignores -1.
int LevelProgress::indexOf(const WallController* wall) const {
  const GameplayController* gc = controller_.get();
  if (!wall || !gc || !gc->house) return -1;
  const auto& walls = gc->house->walls;
  for (std::size_t i = 0; i < walls.size(); ++i)
    if (walls[i].get() == wall) return static_cast<int>(i);
  return -1;
}

void LevelProgress::pause() {
  GameplayController* gc = controller();
  if (!gc || !gc->screens || !gc->levelStarted || gc->levelCompleted) return;
  gc->screens->openPause();
}

// Has to come before update() sees the wall completed: once finish() has run for it, the tracker
// no longer takes the skipped mark.
void LevelProgress::wallSkipped(const WallController* wall) { tracker_.markSkipped(indexOf(wall)); }

// An accepted slide belongs to the wall that takes input now; between walls none does.
void LevelProgress::onSlide() {
  GameplayController* gc = controller();
  if (!gc || !gc->house || !gc->levelStarted || gc->levelCompleted) return;
  const auto& walls = gc->house->walls;
  for (std::size_t i = 0; i < walls.size(); ++i) {
    const WallController* w = walls[i].get();
    // The first wall that can be painted and is not yet full takes the move; the return below
    // keeps a second one from counting it too.
    if (!w || !w->canPaint || w->isFullyPainted) continue;
    tracker_.countMove(static_cast<int>(i));
    // A slide on a wall that update() has not yet made current still counts as a move, but leaves
    // the hint alone.
    if (static_cast<int>(i) == current_ && !firstSlideMade_) {
      firstSlideMade_ = true;
      if (gc->screens) gc->screens->stopHintMime();
    }
    return;
  }
}

// Relies on update() for a controller, a house and an index inside the walls; none of them is
// checked again here.
void LevelProgress::wallInPlay(int index) {
  GameplayController* gc = controller();
  current_ = index;
  firstSlideMade_ = false;
  const WallController* wall = gc->house->walls[static_cast<std::size_t>(index)].get();
  // The wall's fewest moves, searched once when it comes into play (a few milliseconds at
  // most); the autoplay and the hint read the same kept answer.
  std::optional<int> best;
  MOVE_SIDE first = UNKNOWN;
  if (wall && wall->board) {
    const auto& moves = wall->board->bestMoves();
    // An empty answer means no move is needed: best becomes 0 and there is nothing to mime. No
    // answer at all leaves best unknown.
    if (moves) {
      best = static_cast<int>(moves->size());
      if (!moves->empty()) first = moves->front();
    }
  }
  tracker_.setBest(index, best);
  if (!gc->screens) return;
  if (UIGameplay* hud = gc->screens->hudScreen()) hud->showWall(index + 1, tracker_.wallCount());
  if (first != UNKNOWN)
    gc->screens->mimeHint(hintDirection(first));
  else
    gc->screens->stopHintMime();
}

void LevelProgress::update() {
  GameplayController* gc = controller();
  if (!gc || !gc->house) return;
  if (!started_) {
    level_ = gc->level;
    // Sized once, when the house is first seen, and before wallInPlay() below: replacing the
    // tracker later would drop the bests and moves already in it.
    tracker_ = MovesTracker(static_cast<int>(gc->house->walls.size()));
    started_ = true;
  }
  if (gc->levelStarted && !gc->levelCompleted && engine::Input::getKeyDown(engine::Key::P)) {
    if (gc->screens && gc->screens->pauseShown())
      gc->screens->closePause();
    else
      pause();
  }
  // Runs before the loop below so that a wall's best is set by the time its log line is written.
  if (const int index = indexOf(gc->currentWall.get()); index >= 0 && index != current_) wallInPlay(index);
  const auto& walls = gc->house->walls;
  for (std::size_t i = 0; i < walls.size(); ++i) {
    if (!walls[i] || !walls[i]->wallSuccessfullyCompleted) continue;
    const std::string line = tracker_.finish(static_cast<int>(i));
    if (!line.empty()) engine::Log::info("level", line);
  }
  if (gc->levelCompleted && !reported_) finishLevel();
}

void LevelProgress::finishLevel() {
  reported_ = true;
  GameplayController* gc = controller();
  LevelResult result;
  result.moves = tracker_.moves();
  result.best = tracker_.best();
  result.skippedWalls = tracker_.skippedWalls();
  // With four walls, three skipped still give true and four skipped give false.
  result.anyWallByHand = result.skippedWalls < tracker_.wallCount();
  // A level with a skipped wall is not the player's whole solution: it is not remembered.
  if (result.skippedWalls == 0 && result.best) result.newBest = MovesTracker::remember(level_, result.moves);
  result.reward = CoinRounding::format(LevelRewards::nextReward);
  result.doubleReward = CoinRounding::format(LevelRewards::doubleReward);
  std::string line = "level " + std::to_string(level_) + ": " + std::to_string(result.moves) + " moves, best " +
                     (result.best ? std::to_string(*result.best) : std::string("unknown"));
  if (result.skippedWalls > 0) line += " (" + std::to_string(result.skippedWalls) + " skipped)";
  if (result.newBest) line += ", new best";
  engine::Log::info("level", line);
  if (UILevelCompleted* screen = gc && gc->screens ? gc->screens->levelCompleteScreen() : nullptr)
    screen->showResult(result);
}

}  // namespace game
