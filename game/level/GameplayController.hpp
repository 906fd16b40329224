#pragma once
// The level controller of the gameplay scene: it has the house of the level built, waits on
// the menu for the first touch, runs the four walls one after another and celebrates the
// completed level, storing the next level number at that moment. It reads the pointer for
// the first touch and for turning the house by hand once the level is won.
//
// The house is built by HouseAssembly, the camera framed by CameraFraming and every screen
// change goes through the scene's LevelScreens; this class decides when. The popups, the
// Escape key and the rate offer are LevelPopups'; the rewards, the advert cadence and the
// ways out of the level LevelRewards'. The button handlers below keep their names (the
// prefabs and the placements call them) and hand each to the class that does it.
//
// Every level is one load of the gameplay scene; everything here lives until the scene is
// left. Other components find the scene's one instance with findObjectOfType.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/level/CameraFraming.hpp"
#include "game/level/LevelPopups.hpp"
#include "game/level/LevelRewards.hpp"
#include "game/puzzle/MoveSide.hpp"

namespace game {

class HouseController;
class LevelScreens;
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
  // The owner of the menu, HUD, hint and level-complete screen above (the ui_ fields name
  // its screens for the components that read them).
  engine::Ref<LevelScreens> screens;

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
  engine::Ref<WallController> currentWall;
  int adcount = 0;
  // The resource paths of the four walls in play (for logs and tests).
  std::vector<std::string> wallPaths;

  static constexpr int spinTweenId = CameraFraming::spinTweenId;
  static constexpr int cameraTweenId = CameraFraming::cameraTweenId;
  // The process's exit code when no house can be built at all, not even the first level's
  // (the walls or the house parts are missing from the content, or broken): there is nothing
  // to play, so the game says so on the log and quits, in a window as well as headless.
  static constexpr int nothingPlayableExitCode = 3;
  // The house moves into the celebration's band as the ribbon drops in.
  static constexpr float celebrationBandSeconds = 0.75f;

  // Builds the house of `level` and frames its first wall from the start distance. When no
  // house can be built, quits with nothingPlayableExitCode.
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

  // The surroundings (fixtures and decoration) of the wall in play stand up; those of the
  // other walls fold flat.
  void scaleCurrentWall(WallController& wall, bool animated);
  // Turning the house by hand once the level is won.
  void touch_moved(const glm::vec3& point);
  void touch_end(const glm::vec3& point);
  void manualRotationStep();
  // The boards report every move of the painter: the first accepted one dismisses the hint.
  void cameraSuccessMovement(MOVE_SIDE side);
  void cameraFailedMovement(MOVE_SIDE side);

  // Leaving the level and the advert-backed actions (LevelRewards has what each does).
  void didSelectLevelCompletedNext();
  void DubbleVideo();
  void dubbleCollect();
  // The skip-wall button asks for a "SkipWall" video; a watched one paints every free tile of
  // currentWall (the wall being turned to, during a turn), which then completes like a wall
  // painted by hand. didSelectSkipWallVideoButton paints at once, without a video.
  void SkipWallVideo();
  void afterSkipWallVideoReward();
  void didSelectSkipWallVideoButton();
  void home();
  void testshow();

  // The popups (LevelPopups has what each does, and the Escape key).
  void didSelectMenuSettings();
  void didSelectSettingsBack();
  void openExitLayer();
  void didSelectExitLayerNo();
  void didSelectExitLayerYes();
  void showCustomeAndroidRate();
  void didSelectAndroidRateClose();
  void didSelectAndroidRateRate();

 protected:
  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void readPointer();

  CameraFraming framing_{cam, cameraAncer};
  LevelPopups popups_{*this, ui_SettingsLayer, ui_ExitLayer, ui_AndroidRateLayer, screens};
  LevelRewards rewards_{adcount, Cointext};
  // The skip-wall button has slid in for the wall in play (it slides out when a wall is done).
  bool skipWallOffered_ = false;
};

}  // namespace game
