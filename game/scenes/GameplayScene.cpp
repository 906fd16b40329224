#include "game/scenes/GameplayScene.hpp"
#include "game/scenes/SkyCamera.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/ui/Text.hpp"
#include "game/level/GameplayController.hpp"
#include "game/level/LevelProgress.hpp"
#include "game/scenes/AdPlacements.hpp"
#include "game/ui/LevelScreens.hpp"
#include "game/ui/SoundSingleton.hpp"

namespace game {
namespace {

// The camera stands a little above the walls' centre line and looks slightly down, so the
// house sits just below the middle of the screen, under the level label.
constexpr float cameraHeight = 1.2f;
constexpr float cameraPitch = 0.0f;
constexpr float fieldOfView = 16.0f;

void addSoundPlayer() {
  engine::GameObject* o = engine::GameObject::create("SoundSingleton");
  auto* source = o->addComponent<engine::AudioSource>();
  // A newcomer hands its clips to the live player and goes; the fields are set before its
  // wake, which runs when the component is added, so the player is built inactive first.
  o->setActive(false);
  auto* sound = o->addComponent<SoundSingleton>();
  sound->audio = source;
  for (const char* name : {"paint_1", "paint_2", "paint_3", "paint_4", "paint_5", "paint_6", "zoom_in", "Spin_1_wall",
                           "tool_appear", "Complete", "next"}) {
    if (auto clip = engine::AudioClip::named(name)) sound->audioSources.push_back(clip);
  }
  o->setActive(true);
}

}  // namespace

void buildGameplayScene() {
  addSoundPlayer();
  addAdPlacements();

  auto* pivot = engine::GameObject::create("CameraPivot");
  // The light turns with the view, so every wall is lit the same when it comes into play.
  auto* light = engine::GameObject::create("Directional Light");
  light->transform().setParent(&pivot->transform(), false);
  light->addComponent<engine::Light>();
  light->transform().setLocalEulerAngles({50.0f, -35.0f, 0.0f});

  engine::Camera* camera = createSkyCamera();
  engine::GameObject* camObject = &camera->gameObject();
  camObject->transform().setParent(&pivot->transform(), false);
  camObject->transform().setLocalPosition({0.0f, cameraHeight, -41.0f});
  camObject->transform().setLocalEulerAngles({cameraPitch, 0.0f, 0.0f});
  camera->fieldOfView = fieldOfView;
  // The ground reaches far beyond what the camera sees, so it meets the sky at the horizon
  // and never shows an edge or a corner. Nothing comes nearer than 5: the depth buffer's
  // precision goes to the house.
  camera->nearClip = 5.0f;
  camera->farClip = 3000.0f;

  engine::GameObject* ground = nullptr;
  if (const engine::Prefab* g = engine::Resources::load("Ground/Ground")) ground = g->instantiate();

  LevelScreens* screens = LevelScreens::build(*camObject);

  auto* controllerObject = engine::GameObject::create("GameplayController");
  auto* gc = controllerObject->addComponent<GameplayController>();
  gc->housePrefab = engine::PrefabRef("House/House");
  gc->cameraAncer = pivot;
  gc->cam = camObject;
  gc->ground = ground;
  gc->screens = screens;
  gc->ui_Menu = screens->screen(LevelScreens::menu);
  gc->ui_Gameplay = screens->screen(LevelScreens::hud);
  gc->ui_Tutorial = screens->screen(LevelScreens::hint);
  gc->ui_LevelCompleted = screens->screen(LevelScreens::levelComplete);
  gc->ui_SettingsLayer = screens->screen(LevelScreens::settingsPopup);
  gc->ui_ExitLayer = screens->screen(LevelScreens::exitPopup);
  gc->ui_AndroidRateLayer = screens->screen(LevelScreens::ratePopup);
  if (engine::GameObject* hud = screens->screen(LevelScreens::hud))
    if (engine::GameObject* label = hud->find("CoinBadge/Label")) gc->Cointext = label->getComponent<engine::Text>();
  // Beside the controller: the wall in play, the moves against the best, the hint's first
  // move and the pause.
  controllerObject->addComponent<LevelProgress>();
}

}  // namespace game
