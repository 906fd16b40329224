#pragma once
// The level controller of the gameplay scene: it builds the house of the level, waits on the
// menu for the first touch, runs the four walls one after another, frames the camera and
// celebrates the completed level, storing the next level number at that moment.
//
// Every level is one load of the gameplay scene; everything here lives until the scene is
// left. Other components find the scene's one instance with findObjectOfType.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/puzzle/MoveSide.hpp"

namespace game {

class HouseController;
class WallController;

class GameplayController : public engine::Component {
 public:
  GameplayController();

  // Scene references.
  engine::PrefabRef housePrefab;
  engine::Ref<engine::GameObject> cameraAncer;
  engine::Ref<engine::GameObject> cam;
  engine::Ref<engine::GameObject> ground;
  engine::Ref<engine::GameObject> ui_Menu;
  engine::Ref<engine::GameObject> ui_LevelCompleted;
  engine::Ref<engine::GameObject> ui_Gameplay;
  engine::Ref<engine::GameObject> ui_Tutorial;
  engine::Ref<engine::GameObject> ui_SettingsLayer;
  engine::Ref<engine::GameObject> ui_ExitLayer;
  engine::Ref<engine::GameObject> ui_AndroidRateLayer;
  engine::Ref<engine::Text> Cointext;

  // Level state.
  engine::Ref<HouseController> house;
  bool levelCompleted = false;
  bool levelStarted = false;
  bool canManualyRotateHouse = false;
  int level = 0;
  float swipedDistance = 0.0f;
  float rotation_now = 0.0f;
  glm::vec3 touchBeginPos{0.0f};
  float timerForSkipButton = 0.0f;
  glm::vec2 biggestWallSize{0.0f};
  engine::Ref<WallController> currentWall;
  int adcount = 0;
  // The resource paths of the four walls in play (for logs and tests).
  std::vector<std::string> wallPaths;

  static constexpr int spinTweenId = 22355;
  static constexpr int hintTweenId = 99874;
  static constexpr int cameraTweenId = 9998;

  // The house and the camera's start framing.
  void prepareHouse();
  // The wall catalogue.
  std::vector<std::string> getHouseWalls();
  std::vector<std::string> generateHouseWalls();
  int getWallWidth(int height);

  // The level flow.
  void touch_begin(const glm::vec3& point);
  void onLevelStarted();
  void wallCompleted(WallController& wall);
  void onLevelCompleted();

  // Camera framing and turning the house by hand.
  void scaleCamera(glm::vec2 grid, int walls_count, bool animated, bool isFirstWall);
  void scaleCurrentWall(WallController& wall, bool animated);
  void touch_moved(const glm::vec3& point);
  void touch_end(const glm::vec3& point);
  void manualRotationStep();
  void cameraSuccessMovement(MOVE_SIDE side);
  void cameraFailedMovement(MOVE_SIDE side);

  // Buttons. Until the level rewards exist the next button reloads the scene for the next
  // level.
  void didSelectLevelCompletedNext();

  // The camera's framing distance for a wall of this size (more negative is farther).
  static float cameraDistance(glm::vec2 grid, bool isFirstWall);

  static void registerType(engine::ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

 private:
  float pivotAngle() const;
};

}  // namespace game
