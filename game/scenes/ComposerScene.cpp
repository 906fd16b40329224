#include "game/scenes/ComposerScene.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "game/puzzle/ComposerController.hpp"
#include "game/puzzle/WallController.hpp"

namespace game {

namespace {

constexpr float gap = 1.5f;  // between two walls, in cells
constexpr float fieldOfView = 30.0f;

// Width and height of a wall in cells, from its board's scale (a 4 x 4 guess without one).
glm::vec2 wallSize(const engine::GameObject& wall) {
  const auto* controller = wall.getComponent<WallController>();
  if (!controller || !controller->board) return {4.0f, 4.0f};
  const glm::vec3 s = controller->board->transform().localScale();
  return {std::max(std::abs(s.x), 1.0f), std::max(std::abs(s.z), 1.0f)};
}

}  // namespace

void buildComposerScene(const std::string& wallsFolder) {
  engine::GameObject* level = engine::GameObject::create("Level");
  engine::GameObject* composer = engine::GameObject::create("Composer");

  std::vector<engine::GameObject*> walls;
  glm::vec2 cell{1.0f, 1.0f};
  const std::string folder = wallsFolder.ends_with('/') ? wallsFolder : wallsFolder + "/";
  for (const std::string& name : engine::Resources::list(wallsFolder)) {
    const std::string path = folder + name;
    const engine::Prefab* wall = engine::Resources::load(path);
    if (!wall) continue;  // the loader has said why
    engine::GameObject* o = engine::instantiate(*wall, &level->transform());
    o->setPrefabSource(path);
    // Face the camera: the wall's outside (+y) toward -z, its rows running up.
    o->transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    cell = glm::max(cell, wallSize(*o));
    walls.push_back(o);
  }
  if (walls.empty()) engine::Log::warning("composer", "\"" + wallsFolder + "\" holds no wall template");

  // The grid of walls whose framing comes closest, for the screen's shape.
  const float aspect = engine::Camera::screenAspect();
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const glm::vec2 pitch = cell + glm::vec2(gap);
  const int count = std::max<int>(1, static_cast<int>(walls.size()));
  int columns = 1;
  float distance = 0.0f;
  for (int c = 1; c <= count; ++c) {
    const int rows = (count + c - 1) / c;
    const float d = std::max(pitch.y * static_cast<float>(rows) * 0.5f / tanHalf,
                             pitch.x * static_cast<float>(c) * 0.5f / (tanHalf * aspect));
    if (c == 1 || d < distance) {
      columns = c;
      distance = d;
    }
  }
  const int rows = (count + columns - 1) / columns;
  for (std::size_t i = 0; i < walls.size(); ++i) {
    const int col = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    // Centred on the origin, first wall top left, in reading order.
    const float x = (static_cast<float>(col) - static_cast<float>(columns - 1) * 0.5f) * pitch.x;
    const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * pitch.y;
    walls[i]->transform().setLocalPosition({x, y, 0.0f});
  }

  auto* controller = composer->addComponent<ComposerController>();
  controller->levelParent = level;

  engine::GameObject* cam = engine::GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setLocalPosition({0.0f, 0.0f, -distance * 1.05f});
  cam->transform().lookAt({0.0f, 0.0f, 0.0f});
  auto* camera = cam->addComponent<engine::Camera>();
  camera->fieldOfView = fieldOfView;
  camera->skyGradient = true;
  camera->farClip = std::max(1000.0f, distance * 4.0f);

  engine::GameObject* sun = engine::GameObject::create("Light");
  sun->transform().setLocalEulerAngles({25.0f, 20.0f, 0.0f});
  sun->addComponent<engine::Light>();

  engine::Log::info("composer", "showing " + std::to_string(walls.size()) + " walls of \"" + wallsFolder + "\"");
}

}  // namespace game
