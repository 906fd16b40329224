#include "game/level/GameplayController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/tween/Tween.hpp"
#include "game/level/GroundController.hpp"
#include "game/level/HouseAssembly.hpp"
#include "game/level/HouseController.hpp"
#include "game/level/LevelProgress.hpp"
#include "game/level/WallCatalogue.hpp"
#include "game/puzzle/BoardController.hpp"
#include "game/puzzle/TileController.hpp"
#include "game/puzzle/WallController.hpp"
#include "game/state/PluvoConfigAccess.hpp"
#include "game/state/PointerGesture.hpp"
#include "game/state/Var.hpp"
#include "game/ui/LevelScreens.hpp"
#include "game/ui/SoundSingleton.hpp"

using engine::Ease;
using engine::Tween;

namespace game {

namespace {

void playSound(const char* name) {
  if (SoundSingleton* s = SoundSingleton::Instance()) s->playSound(name);
}

glm::vec2 boardSize(const WallController& wall) {
  const glm::vec3 s = wall.board->transform().localScale();
  return {s.x, s.z};
}

// How far the face of wall `index` (play order) stands in front of the camera pivot: the
// first and third face along the house's depth, the second and fourth along its width.
float wallOffset(const HouseController& house, std::size_t index) {
  const glm::vec3 size = house.transform().localScale();
  return (index % 2 == 0 ? size.z : size.x) * 0.5f;
}

// Where the screens leave the house free at a moment of the level; all of the screen when
// the scene has no screens.
FreeBand bandAt(const engine::Ref<LevelScreens>& screens, LevelScreens::Moment moment) {
  return screens ? screens->freeBand(moment) : FreeBand{};
}

}  // namespace

GameplayController::GameplayController() : timerForSkipButton(PluvoConfigAccess::GetSkipWallButtonAppearDelay()) {
  defineOperation("didSelectLevelCompletedNext", [this] { didSelectLevelCompletedNext(); });
  defineOperation("DubbleVideo", [this] { DubbleVideo(); });
  defineOperation("dubbleCollect", [this] { dubbleCollect(); });
  defineOperation("SkipWallVideo", [this] { SkipWallVideo(); });
  defineOperation("afterSkipWallVideoReward", [this] { afterSkipWallVideoReward(); });
  defineOperation("didSelectSkipWallVideoButton", [this] { didSelectSkipWallVideoButton(); });
  defineOperation("home", [this] { home(); });
  defineOperation("testshow", [this] { testshow(); });
  defineOperation("didSelectMenuSettings", [this] { didSelectMenuSettings(); });
  defineOperation("didSelectSettingsBack", [this] { didSelectSettingsBack(); });
  defineOperation("openExitLayer", [this] { openExitLayer(); });
  defineOperation("didSelectExitLayerNo", [this] { didSelectExitLayerNo(); });
  defineOperation("didSelectExitLayerYes", [this] { didSelectExitLayerYes(); });
  defineOperation("showCustomeAndroidRate", [this] { showCustomeAndroidRate(); });
  defineOperation("didSelectAndroidRateClose", [this] { didSelectAndroidRateClose(); });
  defineOperation("didSelectAndroidRateRate", [this] { didSelectAndroidRateRate(); });
}

// ---- lifecycle ---------------------------------------------------------------------------------

void GameplayController::onEnable() {
  BoardController::onFailedMovement.add(this, "cameraFailedMovement", [this](MOVE_SIDE s) { cameraFailedMovement(s); });
  BoardController::onSuccessMovement.add(this, "cameraSuccessMovement",
                                         [this](MOVE_SIDE s) { cameraSuccessMovement(s); });
}

void GameplayController::onDisable() {
  BoardController::onFailedMovement.remove(this, "cameraFailedMovement");
  BoardController::onSuccessMovement.remove(this, "cameraSuccessMovement");
}

void GameplayController::start() {
  rewards_.start();
  engine::Time::setTargetFrameRate(60);
  level = Var::getLevel();
  if (!screens)
    engine::Log::warning("level",
                         "no LevelScreens given; the level plays without its menu, hint and level-complete screen");
  prepareHouse();
  // The configured sound setting applies once, on the first start; afterwards the player's
  // own choice stays.
  const int s = PluvoConfigAccess::GetSoundEnabled();
  if (engine::Prefs::getInt("abTestSounds", 0) == 0) {
    engine::Prefs::setInt("abTestSounds", 1);
    if (SoundSingleton* sound = SoundSingleton::Instance()) sound->setSoundEnabled(s != 0);
  }
  popups_.offerRate(level);
}

void GameplayController::update() {
  if (levelStarted && !levelCompleted) {
    timerForSkipButton -= engine::Time::deltaTime();
    if (timerForSkipButton <= 0.0f) {
      timerForSkipButton = PluvoConfigAccess::GetSkipWallButtonAppearDelay();
      // The player has been on this wall for the whole delay: offer the skip, once a wall.
      if (!skipWallOffered_ && screens) {
        skipWallOffered_ = true;
        screens->offerSkipWall();
      }
    }
  }

  if (house) {
    if (levelCompleted) framing_.lookAt(house->transform().position());
    framing_.update(engine::Time::deltaTime());
    bool allPainted = !house->walls.empty();
    for (const auto& w : house->walls) {
      if (!w) continue;
      if (w->isFullyPainted && !w->wallSuccessfullyCompleted) {
        w->wallSuccessfullyCompleted = true;
        wallCompleted(*w);
      }
      allPainted = allPainted && w->isFullyPainted;
    }
    if (allPainted) onLevelCompleted();
    if (canManualyRotateHouse) manualRotationStep();
  }

  // Escape before the pointer: an open popup's catcher is under the desktop pointer
  // everywhere, and the key must still close the popup it opened.
  popups_.escapeStep(levelStarted);

  // On the menu Space or Enter starts the level as a tap on the scene does, and so not while a
  // popup covers it (its catcher takes the tap): the popup stays over a waiting level, and
  // Escape can still close it.
  if (!levelStarted && !popups_.anyOpen() &&
      (engine::Input::getKeyDown(engine::Key::Space) || engine::Input::getKeyDown(engine::Key::Enter))) {
    onLevelStarted();
    return;
  }
  readPointer();
}

// The first touch (or press) outside the interface starts the level; after the level, a drag
// turns the house.
void GameplayController::readPointer() {
  const PointerGesture gesture = PointerGesture::read();
  if (gesture.overUi) return;
  if (gesture.phase == PointerGesture::Phase::began)
    touch_begin(gesture.point);
  else if (gesture.phase == PointerGesture::Phase::moved)
    touch_moved(gesture.point);
}

// ---- house assembly ----------------------------------------------------------------------------

std::vector<std::string> GameplayController::getHouseWalls() { return WallCatalogue::getHouseWalls(level); }
std::vector<std::string> GameplayController::generateHouseWalls() { return WallCatalogue::generateHouseWalls(level); }
int GameplayController::getWallWidth(int height) { return WallCatalogue::getWallWidth(height); }

void GameplayController::prepareHouse() {
  if (housePrefab.path().empty()) {
    // A controller placed without a house (a test of its operations, a developer scene) has
    // no level to play; content that fails is another matter, below.
    engine::Log::warning("level", "no house template is set; no house is built");
    return;
  }
  const HouseAssembly assembly(housePrefab.get());
  HouseAssembly::House built;
  if (assembly.ready()) {  // when not, the missing part is logged
    built = assembly.build(getHouseWalls(), level, ground.get());
    wallPaths = built.wallPaths;
  }
  if (!built.controller) {
    // The assembly has already fallen back to the first level's house and logged what failed.
    // An empty scene would wait for a first tap for ever (and a headless run would end as if
    // all went well), so the run ends here with an error.
    engine::Log::error("level", "nothing to play: no house can be built from the content in " +
                                    engine::Resources::root().string() + " (not for level " + std::to_string(level) +
                                    ", nor the first level's); quitting");
    if (auto* runtime = engine::Runtime::current()) runtime->requestQuit(nothingPlayableExitCode);
    return;
  }
  house = built.controller;
  framing_.setHouseSize(house->transform().localScale());
  framing_.setBand(bandAt(screens, LevelScreens::Moment::menu), 0.0f);
  framing_.scaleCamera(built.firstWallSize, 1, false, true, wallOffset(*house, 0));
  framing_.update(0.0f);
  scaleCurrentWall(*house->walls[0], false);
}

// ---- level flow -------------------------------------------------------------------------------

void GameplayController::touch_begin(const glm::vec3& point) {
  if (levelCompleted && framing_.stopSpin()) {
    rotation_now = framing_.pivotAngle();
    canManualyRotateHouse = true;
  }
  if (canManualyRotateHouse) {
    touchBeginPos = point;
    swipedDistance = 0.0f;
    rotation_now = framing_.pivotAngle();
  }
  if (!levelStarted) onLevelStarted();
}

void GameplayController::onLevelStarted() {
  playSound("zoom_in");
  levelStarted = true;
  if (screens) screens->leaveMenu();
  if (!house || house->walls.empty()) return;
  WallController& first = *house->walls[0];
  first.canPaint = true;
  first.showPainter(true);
  framing_.setBand(bandAt(screens, LevelScreens::Moment::play), CameraFraming::secondsPerWall);
  framing_.scaleCamera(boardSize(first), 1, true, false, wallOffset(*house, 0));
  // The first level shows how to play at once; later levels give the player a second to
  // make the first move before showing it.
  if (screens) screens->showHint(level == 1 ? 0.0f : 1.0f);
}

void GameplayController::wallCompleted(WallController& wall) {
  timerForSkipButton = PluvoConfigAccess::GetSkipWallButtonAppearDelay();
  skipWallOffered_ = false;
  if (screens) screens->putSkipWallAway();
  wall.board->boardCompleted = true;
  wall.canPaint = false;
  wall.hidePainter();

  const HouseController::NextWall next = house->nextUnpainted(wall);
  if (!next.wall || !cameraAncer) return;

  playSound("Spin_1_wall");
  engine::Ref<WallController> nextRef(next.wall);
  framing_.turnToNextWall(next.steps, [nextRef] {
    if (!nextRef) return;
    nextRef->canPaint = true;
    nextRef->showPainter(true);
    playSound("tool_appear");
  });
  framing_.scaleCamera(boardSize(*next.wall), next.steps, true, false, wallOffset(*house, next.index));
  scaleCurrentWall(*next.wall, true);
}

void GameplayController::onLevelCompleted() {
  if (levelCompleted) return;
  if (screens) screens->showLevelComplete();
  // The house takes the colour of the level just played, the one its walls were painted in;
  // only then does the level number move on (and with it the colour the store answers).
  house->PaintOnLevelCompleted(Var::getLevelColor(level));
  playSound("Complete");
  levelCompleted = true;
  level = Var::nextLevel(level);
  // The house is forgotten and the next level stored in one commit: after a crash the game
  // either replays this house at this level or starts the next level afresh.
  engine::Prefs::batch([this] {
    WallCatalogue::forgetHouse();
    Var::setLevel(level);
  });

  framing_.setBand(bandAt(screens, LevelScreens::Moment::celebration), celebrationBandSeconds);
  framing_.celebrate();
  if (ground)
    if (auto* g = ground->getComponent<GroundController>(); g && g->gradient)
      Tween::localMoveY(g->gradient->transform(), 5.0f, 2.6f).setEase(Ease::InOutSine);
  for (const auto& w : house->walls)
    if (w && w->envirenment) Tween::scaleY(w->envirenment->transform(), 1.0f, 0.65f).setEase(Ease::InOutCubic);
}

// ---- leaving the level, the rewards and the popups: LevelRewards and LevelPopups ------------------

void GameplayController::didSelectLevelCompletedNext() { rewards_.didSelectLevelCompletedNext(); }
void GameplayController::DubbleVideo() { rewards_.DubbleVideo(); }
void GameplayController::dubbleCollect() { rewards_.dubbleCollect(); }
void GameplayController::SkipWallVideo() { rewards_.SkipWallVideo(); }
void GameplayController::home() { rewards_.home(); }
void GameplayController::testshow() { rewards_.testshow(); }

void GameplayController::didSelectMenuSettings() { popups_.didSelectMenuSettings(); }
void GameplayController::didSelectSettingsBack() { popups_.didSelectSettingsBack(); }
void GameplayController::openExitLayer() { popups_.openExitLayer(); }
void GameplayController::didSelectExitLayerNo() { popups_.didSelectExitLayerNo(); }
void GameplayController::didSelectExitLayerYes() { popups_.didSelectExitLayerYes(); }
void GameplayController::showCustomeAndroidRate() { popups_.showCustomeAndroidRate(); }
void GameplayController::didSelectAndroidRateClose() { popups_.didSelectAndroidRateClose(); }
void GameplayController::didSelectAndroidRateRate() { popups_.didSelectAndroidRateRate(); }

// A watched skip-wall video paints every free tile of the wall in play.
void GameplayController::afterSkipWallVideoReward() {
  WallController* wall = currentWall.get();
  if (auto* progress = gameObject().getComponent<LevelProgress>())
    progress->wallSkipped(wall);  // its moves are not the player's
  if (wall && wall->board) {
    BoardController& board = *wall->board;
    for (const auto& ref : board.tiles) {
      TileController* tile = ref.get();
      if (!tile || tile->isUsed) continue;
      tile->isPainted = true;
      board.PaintTile(tile);
    }
  }
  timerForSkipButton = PluvoConfigAccess::GetSkipWallButtonAppearDelay();
}

void GameplayController::didSelectSkipWallVideoButton() { afterSkipWallVideoReward(); }

// ---- the walls' surroundings and turning the house by hand ------------------------------------------

void GameplayController::scaleCurrentWall(WallController& wall, bool animated) {
  currentWall = &wall;
  if (wall.envirenment) {
    if (animated)
      Tween::scaleY(wall.envirenment->transform(), 1.0f, 0.65f).setEase(Ease::InOutCubic);
    else
      wall.envirenment->transform().setLocalScale({1, 1, 1});
  }
  if (!house) return;
  for (const auto& other : house->walls) {
    if (!other || other.get() == &wall || !other->envirenment) continue;
    if (animated)
      Tween::scaleY(other->envirenment->transform(), 0.0f, 0.65f).setEase(Ease::InOutCubic);
    else
      other->envirenment->transform().setLocalScale({1, 0, 1});
  }
}

// A quarter degree of turn per pixel dragged, from where the house stood at the press.
void GameplayController::manualRotationStep() { framing_.easePivotToward(swipedDistance * 0.25f + rotation_now); }

void GameplayController::touch_moved(const glm::vec3& point) {
  if (canManualyRotateHouse) swipedDistance = point.x - touchBeginPos.x;
}

void GameplayController::touch_end(const glm::vec3& /*point*/) {}

void GameplayController::cameraSuccessMovement(MOVE_SIDE /*side*/) {
  // The first level keeps its hint on screen.
  if (level < 2) return;
  if (screens) screens->dismissHint();
}

void GameplayController::cameraFailedMovement(MOVE_SIDE /*side*/) {}

}  // namespace game
