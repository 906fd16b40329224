/*
 * Renders a small preview scene to an image with the real engine. The render method points the
 * resource store at the assets, picks one of three scene functions by name, registers it as a
 * scene, loads it and runs the application on it. Each scene function lays prefabs out on a tiled
 * wall and sets up a camera with a light. Everything is placed through the resource store and the
 * game's components, so the root and the component registration have to come before the scene
 * loads.
 */
#include "Preview.hpp"

#include <cstdlib>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/puzzle/PainterController.hpp"
#include "game/scenes/GameComponents.hpp"
#include "game/state/Var.hpp"

namespace art {

namespace {

// Gives null when the prefab does not load, so a caller that uses the result has to test it. The
// position is local to the parent.
engine::GameObject* place(const std::string& path, engine::Transform* parent, glm::vec3 at) {
  const engine::Prefab* p = engine::Resources::load(path);
  if (!p) return nullptr;
  engine::GameObject* o = p->instantiate(parent);
  o->transform().setLocalPosition(at);
  return o;
}

// Makes the light as well, so a scene calls this once.
void camera(glm::vec3 at, glm::vec3 target, float fov) {
  engine::GameObject* cam = engine::GameObject::create("Camera");
  cam->setTag("MainCamera");
  cam->transform().setLocalPosition(at);
  cam->transform().lookAt(target);
  auto* c = cam->addComponent<engine::Camera>();
  c->fieldOfView = fov;
  c->skyGradient = true;
  engine::GameObject* sun = engine::GameObject::create("Light");
  sun->transform().setLocalEulerAngles({40.0f, 30.0f, 0.0f});
  sun->addComponent<engine::Light>();
}

// A wall like the house's front one: its board's rows run up, its +y faces the camera at -z.
engine::GameObject* wall(int columns, int rows) {
  engine::GameObject* w = engine::GameObject::create("Wall");
  w->transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  engine::GameObject* tiles = engine::GameObject::create("Tiles");
  tiles->transform().setParent(&w->transform(), false);
  // Centres the board on the wall's origin. With 4 columns and 2 rows the shift is (-2, 0, -1),
  // which puts tile centres at x -1.5 to 1.5 and z -0.5 to 0.5.
  tiles->transform().setLocalPosition({-columns * 0.5f, 0.0f, -rows * 0.5f});
  for (int z = 0; z < rows; ++z)
    for (int x = 0; x < columns; ++x) place("Tiles/Tile", &tiles->transform(), {x + 0.5f, 0.005f, z + 0.5f});
  // The tiles' parent is returned, not the wall, so that callers place things in board cells
  // counted from the lower left corner.
  return tiles;
}

void skins();

// The top row of skins, close and from a little above and to the side, to judge their depth.
void skinsClose() {
  skins();
  // Moves the camera that skins() has made; calling camera() again would add a second camera and a
  // second light.
  for (auto* cam : engine::SceneManager::get().findObjectsOfType<engine::Camera>()) {
    cam->transform().setLocalPosition({0.0f, 2.2f, -6.5f});
    cam->transform().lookAt({0.0f, 0.45f, 0.0f});
  }
}

void skins() {
  const int columns = 4, rows = 2;
  engine::GameObject* tiles = wall(columns, rows);
  // The paint colour follows the stored level: levels 1 to 5 give five different colours.
  const int levels[rows][columns] = {{1, 2, 3, 4}, {5, 4, 1, 2}};
  const game::Var::CHARACTER_TYPE types[] = {game::Var::BUCKED, game::Var::SPONGE, game::Var::ROLLER, game::Var::BALL};
  for (int z = 0; z < rows; ++z) {
    for (int x = 0; x < columns; ++x) {
      // Set before the painter is made and prepared, since its colour depends on it. The row is
      // flipped so the table reads as the picture does: z = 1, the upper row, takes levels[0].
      game::Var::setLevel(levels[rows - 1 - z][x]);
      // The height of 0.006 keeps the painter just above the tiles at 0.005.
      engine::GameObject* painter = place("Painter/Painter", &tiles->transform(), {x + 0.5f, 0.006f, z + 0.5f});
      if (!painter) continue;
      if (auto* pc = painter->getComponent<game::PainterController>()) pc->prepare(types[x]);
      // The lower roller travels up, as the board turns it (-90 about the painter's y).
      if (z == 0 && types[x] == game::Var::ROLLER) painter->transform().setLocalEulerAngles({0.0f, -90.0f, 0.0f});
    }
  }
  camera({1.2f, 1.6f, -9.0f}, {0.0f, 0.0f, 0.0f}, 24.0f);
}

// Packs the fixtures left to right into rows of 12 cells, one cell apart. Sizes 5x2, 6x3 and 4x1
// go to x 0 and 6 in row 0, then x 0 in row 4, because 13 + 4 exceeds 12. The sheet is then 5 rows
// high, and the fixtures land at z 3, 2 and 0.
void fixtures() {
  struct Spot {
    std::string path;
    int x, row, sizeZ;
  };
  const int columns = 12;
  int x = 0, top = 0, rowHeight = 0;
  std::vector<Spot> spots;
  for (const auto& name : engine::Resources::list("Fixtures")) {
    const engine::Prefab* p = engine::Resources::load("Fixtures/" + name);
    if (!p) continue;
    // A fixture without size information counts as one cell.
    int sx = 1, sz = 1;
    for (const auto& c : p->root().components) {
      if (c.type != "HouseObjectInfo") continue;
      sx = c.fields.value("size_x", 1);
      sz = c.fields.value("size_y", 1);
    }
    if (x + sx > columns) {
      x = 0;
      top += rowHeight + 1;
      rowHeight = 0;
    }
    spots.push_back({"Fixtures/" + name, x, top, sz});
    x += sx + 1;
    rowHeight = std::max(rowHeight, sz);
  }
  // Rows are counted from the top of the sheet; the board's rows from its bottom.
  const int rows = top + rowHeight;
  engine::GameObject* tiles = wall(columns, rows);
  // A second pass is needed because the flip to board rows uses the total height, known only once
  // all are packed. Positions are cell corners, without the tiles' half-cell offset.
  for (const auto& s : spots)
    place(s.path, &tiles->transform(), {static_cast<float>(s.x), 0.0f, static_cast<float>(rows - s.row - s.sizeZ)});
  camera({3.0f, 4.0f, -62.0f}, {0.0f, 0.0f, 0.0f}, 24.0f);
}

}  // namespace

int Preview::render(const std::filesystem::path& assets, const std::string& what, const std::string& out) {
  // Has to happen before the application starts SDL. A driver or display already set in the
  // environment is left to decide.
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::Resources::setRoot(assets);
  std::string pattern = (std::filesystem::temp_directory_path() / "coatwork-art-XXXXXX").string();
  // mkdtemp replaces the X's in place, so from here on the string holds the real folder's path.
  if (!mkdtemp(pattern.data())) {
    engine::Log::error("art", "cannot make a temporary data folder");
    return 1;
  }
  engine::AppConfig config;
  config.dataDir = pattern;
  config.frames = 20;
  config.screenshot = out;
  config.windowWidth = 900;
  config.windowHeight = what == "fixtures" ? 900 : 600;
  int code = 1;
  {
    // The enclosing block ends the runtime's life before its data folder is removed below.
    auto runtime = engine::Application::create(config);
    if (!runtime) {
      engine::Log::error("art", "no window for the preview (try SDL_VIDEODRIVER=offscreen)");
    } else {
      game::registerGameComponents();
      auto& scenes = engine::SceneManager::get();
      // Any name other than the two skins views gives the fixtures.
      scenes.registerScene("ArtPreview", what == "skins" ? skins : what == "skins-close" ? skinsClose : fixtures);
      scenes.loadSceneNow("ArtPreview");
      code = engine::Application::run(*runtime, config);
    }
  }
  std::error_code ec;
  // The error code overload does not throw on a failed removal, so the run's exit code still gets
  // returned.
  std::filesystem::remove_all(pattern, ec);
  return code;
}

}  // namespace art
