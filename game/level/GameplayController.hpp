#pragma once
// The level controller of the gameplay scene: it has the house of the level built, waits on
// the menu for the first touch, runs the four walls one after another and celebrates the
// completed level, storing the next level number at that moment. It reads the pointer for
// the first touch and for turning the house by hand once the level is won.
//
// The house is built by HouseAssembly, the camera framed by CameraFraming and every screen
// change goes through the scene's LevelScreens; this class decides when.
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
#include "game/level/CameraFraming.hpp"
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
  static constexpr int hintTweenId = 99874;  // the pending hint's, LevelScreens::hintTweenId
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

  // Leaving the level. The next button counts the press under "Adcount" (every eighth shows
  // a rewarded video, the others an interstitial), starts the banner, pays nextReward when
  // the device has a network (otherwise logs "Error. Check internet connection!" and shows the
  // player the same words in the toast), and
  // reloads the scene for the next level through the fader. The double reward, paid by a
  // watched "Dubble" video, pays doubleReward without asking for the network, counts nothing
  // and asks for no interstitial. Once either has started the fade, further presses of the
  // level-complete screen do nothing: the reward is paid once.
  void didSelectLevelCompletedNext();
  void DubbleVideo();
  void dubbleCollect();
  // The skip-wall button asks for a "SkipWall" video; a watched one paints every free tile of
  // currentWall (the wall being turned to, during a turn), which then completes like a wall
  // painted by hand. didSelectSkipWallVideoButton paints at once, without a video.
  void SkipWallVideo();
  void afterSkipWallVideoReward();
  void didSelectSkipWallVideoButton();
  // Loads "mainmenu" without a fade, hides the banner and asks for an interstitial.
  void home();
  // Cointext shows the balance in the shortest form that reads back the same (no fixed
  // decimals).
  void testshow();

  // The popups. Each opens by being shown (through the screen owner, or activated when the
  // scene made it itself) and then running its entrance; an unset popup makes its handlers
  // do nothing. Escape (the Android back key) works them only while the menu waits for the
  // first touch and the rate popup is not open: it closes the settings popup when that is
  // open, else opens or closes the exit popup.
  void didSelectMenuSettings();
  void didSelectSettingsBack();
  void openExitLayer();
  void didSelectExitLayerNo();
  void didSelectExitLayerYes();
  void showCustomeAndroidRate();
  void didSelectAndroidRateClose();
  // Four stars or more open the store page and close the popup rateCloseDelaySeconds later;
  // fewer close it at once.
  void didSelectAndroidRateRate();

  // The rate popup is offered once per installation, on Android, at the start of the first
  // level above the configured level.
  static constexpr const char* rateShownKey = "androidRateShowed";
  static constexpr float rateCloseDelaySeconds = 0.5f;

  static constexpr const char* adcountKey = "Adcount";
  // Every this many presses of the next button bring a rewarded video instead of an
  // interstitial.
  static constexpr int videoEveryPresses = 8;
  static constexpr float nextReward = 0.04f;
  static constexpr float doubleReward = 0.08f;
  static constexpr float changeSceneDamp = 3.25f;
  static constexpr glm::vec4 changeSceneColor{0.05f, 0.05f, 0.05f, 1.0f};
  static constexpr const char* noNetworkMessage = "Error. Check internet connection!";

  // The camera's framing distance for a wall of this size (more negative is farther).
  static float cameraDistance(glm::vec2 grid, bool isFirstWall) {
    return CameraFraming::cameraDistance(grid, isFirstWall);
  }

  static void registerType(engine::ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void showCoins();
  void setPopupShown(engine::GameObject* popup, bool shown);
  void offerRate();
  void escapeStep();
  void startBanner();
  void changeToNextLevel();

  CameraFraming framing_{cam, cameraAncer};
  // The next level's fade has been asked for: the level-complete buttons are spent.
  bool leaving_ = false;
  // The skip-wall button has slid in for the wall in play (it slides out when a wall is done).
  bool skipWallOffered_ = false;
};

}  // namespace game
