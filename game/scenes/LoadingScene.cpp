#include "game/scenes/LoadingScene.hpp"
#include "game/scenes/SkyCamera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/ui/LoadingController.hpp"

namespace game {

void buildLoadingScene() {
  // The same sky as a level's, so the fade between scenes opens onto a familiar colour.
  createSkyCamera();

  auto* canvas = engine::GameObject::create("Canvas");
  canvas->addComponent<engine::Canvas>();
  if (const engine::Prefab* screen = engine::Resources::load("UI/Loading")) {
    screen->instantiate(&canvas->transform());
    return;
  }
  // Without its screen (logged by Resources) the scene still does its work: it waits for the
  // kit and moves on to the game, which then says whether anything can be played.
  engine::Log::warning("loading", "no loading screen; moving on to the game when the kit is ready");
  engine::GameObject::create("LoadingController")->addComponent<LoadingController>();
}

}  // namespace game
