#include "game/level/GameplayController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/level/GroundController.hpp"
#include "game/level/HouseController.hpp"
#include "game/level/RoofScript.hpp"
#include "game/level/WallCatalogue.hpp"
#include "game/puzzle/BoardController.hpp"
#include "game/puzzle/WallController.hpp"
#include "game/state/PluvoConfigAccess.hpp"
#include "game/state/Var.hpp"
#include "game/ui/SoundSingleton.hpp"
#include "game/ui/UIGameplay.hpp"
#include "game/ui/UILevelCompleted.hpp"
#include "game/ui/UIMenu.hpp"

using engine::Ease;
using engine::Sequence;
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

engine::CanvasGroup* groupOf(const engine::Ref<engine::GameObject>& o) {
  return o ? o->getComponent<engine::CanvasGroup>() : nullptr;
}

// Fades a panel's group opacity; the tween dies with the panel.
Tween fadeGroup(engine::CanvasGroup& group, float to, float seconds) {
  return Tween::to(
             engine::TweenTarget(group), [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, to,
             seconds)
      .setEase(Ease::InOutSine);
}

}  // namespace

GameplayController::GameplayController()
    : timerForSkipButton(PluvoConfigAccess::GetSkipWallButtonAppearDelay()), biggestWallSize(0.0f, 0.0f) {
  defineOperation("didSelectLevelCompletedNext", [this] { didSelectLevelCompletedNext(); });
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
  BoardController::onSuccessMovement.add(this, "cameraSuccessMovement", [this](MOVE_SIDE s) { cameraSuccessMovement(s); });
}

void GameplayController::onDisable() {
  BoardController::onFailedMovement.remove(this, "cameraFailedMovement");
  BoardController::onSuccessMovement.remove(this, "cameraSuccessMovement");
}

void GameplayController::start() {
  engine::Time::setTargetFrameRate(60);
  level = Var::getLevel();
  prepareHouse();
  // The configured sound setting applies once, on the first start; afterwards the player's
  // own choice stays.
  const int s = PluvoConfigAccess::GetSoundEnabled();
  if (engine::Prefs::getInt("abTestSounds", 0) == 0) {
    engine::Prefs::setInt("abTestSounds", 1);
    if (SoundSingleton* sound = SoundSingleton::Instance()) sound->setSoundEnabled(s != 0);
  }
}

void GameplayController::update() {
  if (levelStarted && !levelCompleted) {
    timerForSkipButton -= engine::Time::deltaTime();
    if (timerForSkipButton <= 0.0f) timerForSkipButton = PluvoConfigAccess::GetSkipWallButtonAppearDelay();
  }

  if (house) {
    if (levelCompleted && cam) cam->transform().lookAt(house->transform().position());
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

  using engine::Input;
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
  const engine::Prefab* housePart = housePrefab.get();
  const engine::Prefab* roofPart = engine::Resources::load("Roofs/FlatRoof");
  const engine::Prefab* basePart = engine::Resources::load("Roofs/HouseBase");
  const engine::Prefab* shadowPart = engine::Resources::load("Roofs/HouseBaseShadow");
  const engine::Prefab* chimneyPart = engine::Resources::load("Roofs/Chimney");
  if (!housePart || !roofPart || !basePart || !shadowPart || !chimneyPart) {
    engine::Log::error("house", "a house part is missing from the content; no house is built");
    return;
  }

  // 1-2. The house body, then the four walls, roof, base, shadow and chimney.
  engine::GameObject* houseObject = engine::instantiate(*housePart);
  std::vector<std::string> paths = getHouseWalls();
  std::vector<const engine::Prefab*> wallParts;
  for (const auto& p : paths) wallParts.push_back(engine::Resources::load(p));
  auto usable = [](const engine::Prefab* part) { return part && BoardController::validateLayout(*part); };
  if (paths.size() != 4 || !std::all_of(wallParts.begin(), wallParts.end(), usable)) {
    // The catalogue checks its paths; a template that still does not load is a content fault.
    engine::Log::error("house", "a wall of level " + std::to_string(level) + " does not load; building the first house instead");
    const auto& row = WallCatalogue::fixedTable()[0];
    paths.assign(row.begin(), row.end());
    wallParts.clear();
    for (const auto& p : paths) wallParts.push_back(engine::Resources::load(p));
    if (!std::all_of(wallParts.begin(), wallParts.end(), usable)) {
      engine::Log::error("house", "the first house does not load either; no house is built");
      engine::destroy(houseObject);
      return;
    }
  }
  wallPaths = paths;
  std::vector<engine::GameObject*> wallObjects;
  for (std::size_t i = 0; i < wallParts.size(); ++i) {
    wallObjects.push_back(engine::instantiate(*wallParts[i]));
    wallObjects.back()->setPrefabSource(paths[i]);  // log lines about the wall name its template
  }
  engine::GameObject* roof = engine::instantiate(*roofPart);
  engine::GameObject* base = engine::instantiate(*basePart);
  engine::GameObject* shadow = engine::instantiate(*shadowPart);
  engine::GameObject* chimney = engine::instantiate(*chimneyPart);

  // 3. The walls' controllers.
  std::vector<WallController*> w;
  for (auto* o : wallObjects) w.push_back(o->getComponent<WallController>());
  if (std::find(w.begin(), w.end(), nullptr) != w.end() ||
      std::any_of(w.begin(), w.end(), [](WallController* c) { return !c->board; })) {
    engine::Log::error("house", "a wall template has no WallController with a board; no house is built");
    for (auto* o : wallObjects) engine::destroy(o);
    for (auto* o : {houseObject, roof, base, shadow, chimney}) engine::destroy(o);
    return;
  }

  // 4. The body: width and height from the first wall, depth from the second.
  const glm::vec3 b1 = w[0]->board->transform().localScale();
  const glm::vec3 b2 = w[1]->board->transform().localScale();
  engine::Transform& ht = houseObject->transform();
  ht.setLocalScale({b1.x, b1.z, b2.x});
  const glm::vec3 hs = ht.localScale();

  // 5.
  house = houseObject->getComponent<HouseController>();
  if (!house) {
    engine::Log::error("house", "the house template has no HouseController");
    return;
  }
  for (auto* c : w) house->walls.push_back(c);

  // 6. Rotations: each board stands up (-90 about x) and turns to its face.
  const glm::vec3 wallRotations[4] = {{-90, 0, 0}, {-90, -90, 0}, {-90, 180, 0}, {-90, 90, 0}};
  const glm::vec3 wallPositions[4] = {{0, 0, -0.5f}, {0.5f, 0, 0}, {0, 0, 0.5f}, {-0.5f, 0, 0}};
  for (int i = 0; i < 4; ++i) wallObjects[static_cast<std::size_t>(i)]->transform().setLocalEulerAngles(wallRotations[i]);
  for (auto* o : {roof, base, shadow, chimney}) o->transform().setLocalEulerAngles({0, 0, 0});

  // 7-9. The base overhangs the body by 0.125 on every side; the shadow reaches further.
  engine::Transform& bt = base->transform();
  bt.setLocalScale({hs.x + 0.25f, bt.localScale().y, hs.z + 0.25f});
  bt.setLocalPosition({0, -0.5f * bt.localScale().y, 0});
  engine::Transform& st = shadow->transform();
  st.setLocalScale({hs.x + 1.0f, st.localScale().y, hs.z + 1.0f});

  // 10.
  if (auto* rs = roof->getComponent<RoofScript>(); rs && rs->scaler) rs->scaler->transform().setLocalScale(hs);

  // 11. Attach, keeping world placement.
  for (auto* o : wallObjects) o->transform().setParent(&ht, true);
  for (auto* o : {roof, base, shadow, chimney}) o->transform().setParent(&ht, true);

  // 12-13.
  for (int i = 0; i < 4; ++i) wallObjects[static_cast<std::size_t>(i)]->transform().setLocalPosition(wallPositions[i]);
  roof->transform().setLocalPosition({0, 0.5f, 0});
  bt.setLocalPosition({0, bt.localPosition().y - 0.5f, 0});
  st.setPosition({0, bt.position().y - 0.25f, 0});

  // 14. The chimney stands on the roof's right-hand rear quarter, a little differently each time.
  const float cx = engine::Random::range(0.3f, 0.45f);
  const float cy = engine::Random::range(0.5f, 0.58f);
  const float cz = engine::Random::range(0.0f, 0.45f);
  chimney->transform().setLocalPosition({cx, cy, cz});

  // 15-17. The boards; no wall takes input yet.
  for (auto* c : w) c->prepare();
  for (auto* c : w) c->hideBoard();
  for (auto* c : w) c->canPaint = false;

  // 18. The ground lies just under the base.
  if (ground) {
    const glm::vec3 gp = ground->transform().position();
    ground->transform().setPosition({gp.x, bt.position().y - 0.82f, gp.z});
  }

  // 19-20. The first wall, framed from the start distance.
  scaleCamera({b1.x, b1.z}, 1, false, true);
  scaleCurrentWall(*w[0], false);
}

// ---- level flow -------------------------------------------------------------------------------

void GameplayController::touch_begin(const glm::vec3& point) {
  if (levelCompleted && engine::TweenManager::get().isPlaying(spinTweenId)) {
    engine::TweenManager::get().killById(spinTweenId, false);
    rotation_now = pivotAngle();
    canManualyRotateHouse = true;
  }
  if (canManualyRotateHouse) {
    touchBeginPos = point;
    swipedDistance = 0.0f;
    rotation_now = pivotAngle();
  }
  if (!levelStarted) onLevelStarted();
}

void GameplayController::onLevelStarted() {
  playSound("zoom_in");
  levelStarted = true;
  if (ui_Menu)
    if (auto* menu = ui_Menu->getComponent<UIMenu>()) menu->animateOnExit();
  if (!house || house->walls.empty()) return;
  WallController& first = *house->walls[0];
  first.canPaint = true;
  first.showPainter(true);
  scaleCamera(boardSize(first), 1, true, false);

  if (ui_Tutorial) {
    engine::GameObject* hint = ui_Tutorial.get();
    auto show = [hint] {
      hint->setActive(true);
      if (auto* g = hint->getComponent<engine::CanvasGroup>()) {
        g->alpha = 0.0f;
        fadeGroup(*g, 1.0f, 0.3f);
      }
    };
    if (level == 1) {
      show();
    } else {
      Sequence::create(engine::TweenTarget(*hint)).appendInterval(1.0f).appendCallback(show).setId(hintTweenId);
    }
  }
}

void GameplayController::wallCompleted(WallController& wall) {
  timerForSkipButton = PluvoConfigAccess::GetSkipWallButtonAppearDelay();
  if (ui_Gameplay)
    if (auto* hud = ui_Gameplay->getComponent<UIGameplay>()) hud->hideSkipWallButton();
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
  Sequence::create(engine::TweenTarget(*cameraAncer.get()))
      .append(Tween::localRotateBy(cameraAncer->transform(), {0, -90.0f * static_cast<float>(steps), 0},
                                   0.65f * static_cast<float>(steps))
                  .setEase(Ease::InOutCubic))
      .appendCallback([nextRef] {
        if (!nextRef) return;
        nextRef->canPaint = true;
        nextRef->showPainter(true);
        playSound("tool_appear");
      });
  scaleCamera(boardSize(*next), steps, true, false);
  scaleCurrentWall(*next, true);
}

void GameplayController::onLevelCompleted() {
  if (levelCompleted) return;
  if (auto* hint = groupOf(ui_Tutorial)) fadeGroup(*hint, 0.0f, 0.2f);
  if (ui_Gameplay)
    if (auto* hud = ui_Gameplay->getComponent<UIGameplay>()) hud->hideSkipWallButton();
  house->PaintOnLevelCompleted();
  playSound("Complete");
  for (const char* key : {"wall_1", "wall_2", "wall_3", "wall_4"}) engine::Prefs::setString(key, "");
  levelCompleted = true;
  level = level + 1;
  Var::setLevel(level);

  const float offset = biggestWallSize.x > 4.0f ? (biggestWallSize.x - 4.0f) * 5.0f : 0.0f;
  if (ui_LevelCompleted) {
    ui_LevelCompleted->setActive(true);
    if (auto* screen = ui_LevelCompleted->getComponent<UILevelCompleted>()) screen->animate();
  }
  if (cam) {
    const glm::vec3 p = cam->transform().localPosition();
    Tween::localMove(cam->transform(), {p.x, 17.25f, p.z - offset}, 3.0f).setEase(Ease::InOutCubic);
  }
  if (ground)
    if (auto* g = ground->getComponent<GroundController>(); g && g->gradient)
      Tween::localMoveY(g->gradient->transform(), 5.0f, 2.6f).setEase(Ease::InOutSine);
  if (cameraAncer) {
    engine::Transform& pivot = cameraAncer->transform();
    Sequence::create(engine::TweenTarget(*cameraAncer.get()))
        .appendInterval(0.1f)
        .append(Tween::localRotateBy(pivot, {0, -390.0f, 0}, 2.6f).setEase(Ease::InOutSine));
    engine::Ref<engine::GameObject> pivotRef = cameraAncer;
    Sequence::create(engine::TweenTarget(*cameraAncer.get())).appendInterval(2.5f).appendCallback([pivotRef] {
      if (!pivotRef) return;
      Tween::localRotateBy(pivotRef->transform(), {0, -360.0f, 0}, 15.0f)
          .setEase(Ease::Linear)
          .setLoops(-1, engine::LoopType::Incremental)
          .setId(spinTweenId);
    });
  }
  for (const auto& w : house->walls)
    if (w && w->envirenment) Tween::scaleY(w->envirenment->transform(), 1.0f, 0.65f).setEase(Ease::InOutCubic);
}

void GameplayController::didSelectLevelCompletedNext() {
  playSound("next");
  engine::SceneManager::get().loadScene("GameplayScene");
}

// ---- camera ---------------------------------------------------------------------------------------

float GameplayController::cameraDistance(glm::vec2 grid, bool isFirstWall) {
  const float w = grid.x, h = grid.y;
  if (w >= h) {
    if (w <= 4.0f) return -41.0f;
    const float d = w - 4.0f;
    return -41.0f - 5.0f * d - (isFirstWall ? 3.0f * d : 0.0f);
  }
  if (h <= 4.0f) return -41.0f;
  const float d = h - 4.0f;
  return -41.0f - 4.0f * d - (isFirstWall ? 3.0f * d : 0.0f);
}

void GameplayController::scaleCamera(glm::vec2 grid, int walls_count, bool animated, bool isFirstWall) {
  biggestWallSize.x = std::max(biggestWallSize.x, grid.x);
  biggestWallSize.y = std::max(biggestWallSize.y, grid.y);
  const float z = cameraDistance(grid, isFirstWall);
  engine::TweenManager::get().killById(cameraTweenId, false);
  if (!cam) return;
  if (animated) {
    Tween::localMoveZ(cam->transform(), z, static_cast<float>(walls_count) * 0.65f).setEase(Ease::InOutCubic).setId(cameraTweenId);
  } else {
    const glm::vec3 p = cam->transform().localPosition();
    cam->transform().setLocalPosition({p.x, p.y, z});
  }
}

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

float GameplayController::pivotAngle() const {
  if (!cameraAncer) return 0.0f;
  return cameraAncer->transform().localEulerAngles().y;
}

void GameplayController::manualRotationStep() {
  if (!cameraAncer) return;
  const glm::quat target = engine::eulerToQuat({0, swipedDistance * 0.25f + rotation_now, 0});
  const float t = std::min(engine::Time::deltaTime() * 8.0f, 1.0f);
  engine::Transform& pivot = cameraAncer->transform();
  pivot.setLocalRotation(glm::slerp(pivot.localRotation(), target, t));
}

void GameplayController::touch_moved(const glm::vec3& point) {
  if (canManualyRotateHouse) swipedDistance = point.x - touchBeginPos.x;
}

void GameplayController::touch_end(const glm::vec3& /*point*/) {}

void GameplayController::cameraSuccessMovement(MOVE_SIDE /*side*/) {
  if (level < 2) return;
  engine::TweenManager::get().killById(hintTweenId, false);
  if (!ui_Tutorial || !ui_Tutorial->activeInHierarchy()) return;
  engine::GameObject* hint = ui_Tutorial.get();
  auto* group = hint->getComponent<engine::CanvasGroup>();
  if (!group) {
    hint->setActive(false);
    return;
  }
  Sequence::create(engine::TweenTarget(*hint)).append(fadeGroup(*group, 0.0f, 0.2f)).appendCallback([hint] { hint->setActive(false); });
}

void GameplayController::cameraFailedMovement(MOVE_SIDE /*side*/) {}

}  // namespace game
