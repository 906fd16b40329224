#include "game/level/GameplayController.hpp"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/NetworkReachability.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/ads/IronBanner.hpp"
#include "game/ads/IronInter.hpp"
#include "game/ads/IronRewarded.hpp"
#include "game/kit/DeploymentSettings.hpp"
#include "game/kit/Pluvo.hpp"
#include "game/level/GroundController.hpp"
#include "game/level/HouseAssembly.hpp"
#include "game/level/HouseController.hpp"
#include "game/level/WallCatalogue.hpp"
#include "game/puzzle/BoardController.hpp"
#include "game/puzzle/TileController.hpp"
#include "game/puzzle/WallController.hpp"
#include "game/rewards/coin_manager.hpp"
#include "game/state/PluvoConfigAccess.hpp"
#include "game/state/Var.hpp"
#include "game/ui/AndroidRateController.hpp"
#include "game/ui/ExitLayerController.hpp"
#include "game/ui/LevelScreens.hpp"
#include "game/ui/SettingsLayerController.hpp"
#include "game/ui/SoundSingleton.hpp"
#include "game/ui/Toast.hpp"

using engine::Ease;
using engine::Tween;

namespace game {

static_assert(GameplayController::hintTweenId == LevelScreens::hintTweenId);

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

void GameplayController::registerType(engine::ComponentRegistry& registry) {
  registry.add<GameplayController>("GameplayController")
      .field("housePrefab", &GameplayController::housePrefab)
      .field("cameraAncer", &GameplayController::cameraAncer)
      .field("cam", &GameplayController::cam)
      .field("ground", &GameplayController::ground)
      .field("ui_Menu", &GameplayController::ui_Menu)
      .field("ui_LevelCompleted", &GameplayController::ui_LevelCompleted)
      .field("ui_Gameplay", &GameplayController::ui_Gameplay)
      .field("ui_Tutorial", &GameplayController::ui_Tutorial)
      .field("ui_SettingsLayer", &GameplayController::ui_SettingsLayer)
      .field("ui_ExitLayer", &GameplayController::ui_ExitLayer)
      .field("ui_AndroidRateLayer", &GameplayController::ui_AndroidRateLayer)
      .field("Cointext", &GameplayController::Cointext);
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
  coin_manager::loadBalance();
  showCoins();
  adcount = engine::Prefs::getInt(adcountKey, 0);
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
  offerRate();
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
  escapeStep();

  using engine::Input;
  // On the menu Space or Enter starts the level as a tap does.
  if (!levelStarted && (Input::getKeyDown(engine::Key::Space) || Input::getKeyDown(engine::Key::Enter))) {
    onLevelStarted();
    return;
  }
  if (Var::IsMobile()) {
    if (Input::touchCount() > 0) {
      const engine::Touch& t = Input::getTouch(0);
      if (!engine::EventSystem::isPointerOverGameObject(t.fingerId)) {
        const glm::vec3 point(t.position.x, t.position.y, 0.0f);
        if (t.phase == engine::TouchPhase::Began)
          touch_begin(point);
        else if (t.phase == engine::TouchPhase::Moved)
          touch_moved(point);
      }
    }
  } else {
    if (engine::EventSystem::isPointerOverGameObject()) return;
    const glm::vec2 m = Input::mousePosition();
    const glm::vec3 point(m.x, m.y, 0.0f);
    if (Input::getMouseButtonDown(0))
      touch_begin(point);
    else if (Input::getMouseButton(0))
      touch_moved(point);
  }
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

  // The next wall that is not painted yet; the walk does not wrap around.
  const auto& walls = house->walls;
  std::size_t index = 0;
  while (index < walls.size() && walls[index].get() != &wall) ++index;
  WallController* next = nullptr;
  int steps = 0;
  for (std::size_t j = index + 1; j < walls.size(); ++j) {
    if (walls[j] && !walls[j]->isFullyPainted) {
      next = walls[j].get();
      steps = static_cast<int>(j - index);
      break;
    }
  }
  if (!next || !cameraAncer) return;

  playSound("Spin_1_wall");
  engine::Ref<WallController> nextRef(next);
  framing_.turnToNextWall(steps, [nextRef] {
    if (!nextRef) return;
    nextRef->canPaint = true;
    nextRef->showPainter(true);
    playSound("tool_appear");
  });
  framing_.scaleCamera(boardSize(*next), steps, true, false,
                       wallOffset(*house, index + static_cast<std::size_t>(steps)));
  scaleCurrentWall(*next, true);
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
    for (const char* key : {"wall_1", "wall_2", "wall_3", "wall_4"}) engine::Prefs::setString(key, "");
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

void GameplayController::didSelectLevelCompletedNext() {
  if (leaving_) return;
  ++adcount;
  engine::Prefs::setInt(adcountKey, adcount);
  if (adcount == videoEveryPresses) {
    if (IronRewarded* video = IronRewarded::Instance())
      video->ShowVideoAd();
    else
      engine::Log::info("level", "no rewarded-video placement; no video shown");
    adcount = 0;
    engine::Prefs::setInt(adcountKey, 0);
  } else if (IronInter* inter = engine::findObjectOfType<IronInter>()) {
    inter->ShowInst();
  }
  startBanner();
  if (engine::NetworkReachability::reachable())
    coin_manager::addCoins(nextReward);
  else {
    engine::Log::info("level", noNetworkMessage);
    Toast::show(noNetworkMessage);  // the player sees why the level paid nothing
  }
  showCoins();
  playSound("next");
  changeToNextLevel();
}

void GameplayController::DubbleVideo() {
  if (IronRewarded* video = IronRewarded::Instance()) video->Dubble();
}

void GameplayController::dubbleCollect() {
  if (leaving_) return;
  startBanner();
  coin_manager::addCoins(doubleReward);
  showCoins();
  playSound("next");
  changeToNextLevel();
}

void GameplayController::SkipWallVideo() {
  if (IronRewarded* video = IronRewarded::Instance()) video->SkipWall();
}

void GameplayController::afterSkipWallVideoReward() {
  WallController* wall = currentWall.get();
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

void GameplayController::home() {
  engine::SceneManager::get().loadSceneAsync("mainmenu");
  if (IronBanner* banner = engine::findObjectOfType<IronBanner>()) banner->HIdeBanner();
  if (IronInter* inter = engine::findObjectOfType<IronInter>()) inter->ShowInst();
}

void GameplayController::testshow() {
  if (!Cointext) return;
  // The balance as the float holds it: the fewest digits that read back as the same value
  // (what std::to_chars gives, written so that every standard library here has it).
  const float coin = coin_manager::coin;
  char buffer[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(coin));
    if (std::strtof(buffer, nullptr) == coin) break;
  }
  Cointext->text = buffer;
}

void GameplayController::showCoins() {
  if (Cointext) Cointext->text = coin_manager::label();
}

void GameplayController::startBanner() {
  if (IronBanner* banner = engine::findObjectOfType<IronBanner>()) banner->ShowBanner();
}

void GameplayController::changeToNextLevel() {
  leaving_ = true;
  Var::ChangeScene("GameplayScene", changeSceneColor, changeSceneDamp);
}

// ---- popups ---------------------------------------------------------------------------------------

void GameplayController::setPopupShown(engine::GameObject* popup, bool shown) {
  if (!popup) return;
  if (screens)
    screens->setPopupShown(*popup, shown);
  else
    popup->setActive(shown);
}

void GameplayController::didSelectMenuSettings() {
  if (!ui_SettingsLayer) return;
  setPopupShown(ui_SettingsLayer.get(), true);
  if (auto* c = ui_SettingsLayer->getComponent<SettingsLayerController>()) c->animateOnEnter();
}

void GameplayController::didSelectSettingsBack() { setPopupShown(ui_SettingsLayer.get(), false); }

void GameplayController::openExitLayer() {
  if (!ui_ExitLayer) return;
  setPopupShown(ui_ExitLayer.get(), true);
  if (auto* c = ui_ExitLayer->getComponent<ExitLayerController>()) c->prepare();
}

void GameplayController::didSelectExitLayerNo() { setPopupShown(ui_ExitLayer.get(), false); }

void GameplayController::didSelectExitLayerYes() {
  if (auto* runtime = engine::Runtime::current()) runtime->requestQuit(0);
}

void GameplayController::showCustomeAndroidRate() {
  if (!ui_AndroidRateLayer) return;
  setPopupShown(ui_AndroidRateLayer.get(), true);
  if (auto* c = ui_AndroidRateLayer->getComponent<AndroidRateController>()) c->animate();
}

void GameplayController::didSelectAndroidRateClose() { setPopupShown(ui_AndroidRateLayer.get(), false); }

void GameplayController::didSelectAndroidRateRate() {
  AndroidRateController* rate =
      ui_AndroidRateLayer ? ui_AndroidRateLayer->getComponent<AndroidRateController>() : nullptr;
  if (!rate || rate->selectedStars <= 3) {
    didSelectAndroidRateClose();
    return;
  }
  engine::UrlOpener::openStorePage(DeploymentSettings::packageIdentifier());
  engine::Ref<GameplayController> self(this);
  engine::Sequence::create(gameObject()).appendInterval(rateCloseDelaySeconds).appendCallback([self] {
    if (GameplayController* c = self.get()) c->didSelectAndroidRateClose();
  });
}

void GameplayController::offerRate() {
  if (!Var::IsAndroid() || engine::Prefs::getInt(rateShownKey, 0) != 0) return;
  if (level <= PluvoConfigAccess::GetRateUsAfterLevel()) return;
  engine::Prefs::setInt(rateShownKey, 1);
  showCustomeAndroidRate();
  Pluvo::showCustomRateAppPopup();
}

void GameplayController::escapeStep() {
  if (!engine::Input::getKeyDown(engine::Key::Escape) || levelStarted) return;
  if (ui_AndroidRateLayer && ui_AndroidRateLayer->activeSelf()) return;
  if (ui_SettingsLayer && ui_SettingsLayer->activeSelf()) {
    didSelectSettingsBack();
  } else if (ui_ExitLayer) {
    if (ui_ExitLayer->activeSelf())
      didSelectExitLayerNo();
    else
      openExitLayer();
  }
}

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
