#include "game/scenes/LoadingScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"

namespace game {

void buildLoadingScene() {
  // The same sky as the gameplay scene, so the fade opens onto a familiar colour.
  auto* camObject = engine::GameObject::create("Main Camera");
  camObject->setTag("MainCamera");
  auto* camera = camObject->addComponent<engine::Camera>();
  camera->skyGradient = true;
  camera->skyTop = {0.42f, 0.71f, 0.98f, 1.0f};
  camera->skyBottom = {0.86f, 0.94f, 1.0f, 1.0f};

  auto* canvas = engine::GameObject::create("Canvas");
  canvas->addComponent<engine::Canvas>();
  // A missing prefab has been logged by Resources; the scene then stays empty and waits.
  if (const engine::Prefab* screen = engine::Resources::load("UI/Loading")) screen->instantiate(&canvas->transform());
}

}  // namespace game
