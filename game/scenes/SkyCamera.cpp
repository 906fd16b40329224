/*
 * Creates the tagged sky camera and returns it, so that a scene builder can still set its
 * placement, field of view and clip planes.
 */
#include "game/scenes/SkyCamera.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

engine::Camera* createSkyCamera() {
  auto* camObject = engine::GameObject::create("Main Camera");
  camObject->setTag("MainCamera");
  auto* camera = camObject->addComponent<engine::Camera>();
  camera->skyGradient = true;
  camera->skyTop = {0.42f, 0.71f, 0.98f, 1.0f};
  camera->skyBottom = {0.86f, 0.94f, 1.0f, 1.0f};
  return camera;
}

}  // namespace game
