#include "game/level/HouseAssembly.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "game/level/HouseController.hpp"
#include "game/level/RoofScript.hpp"
#include "game/level/WallCatalogue.hpp"
#include "game/puzzle/BoardController.hpp"
#include "game/puzzle/WallController.hpp"

namespace game {

namespace {

// How each wall stands on the body, in the body's unit space where every face is 0.5 from
// the centre whatever the house's size. A board is modelled lying flat, so -90 about x
// stands it up; the turn about y faces it outwards from its side of the house.
constexpr glm::vec3 wallRotations[4] = {{-90, 0, 0}, {-90, -90, 0}, {-90, 180, 0}, {-90, 90, 0}};
constexpr glm::vec3 wallPositions[4] = {{0, 0, -0.5f}, {0.5f, 0, 0}, {0, 0, 0.5f}, {-0.5f, 0, 0}};

// A level's walls are read for it and let go once they are built: over a long run a
// generated house meets most of the hundreds of wall templates, and keeping each one would
// grow the game's memory with every level.
using Parts = std::vector<std::unique_ptr<const engine::Prefab>>;

Parts loadAll(const std::vector<std::string>& paths) {
  Parts parts;
  for (const auto& p : paths) parts.push_back(engine::Resources::loadUncached(p));
  return parts;
}

bool usable(const std::unique_ptr<const engine::Prefab>& part) {
  return part && BoardController::validateLayout(*part);
}

// The wall templates of `paths`, or of level 1's fixed house when one of them is not usable
// (`paths` then names those); empty when even that house does not load.
Parts loadWalls(std::vector<std::string>& paths, int level) {
  Parts walls = loadAll(paths);
  if (paths.size() == 4 && std::all_of(walls.begin(), walls.end(), usable)) return walls;
  // The catalogue checks its paths; a template that still does not load is a content fault.
  engine::Log::error("house",
                     "a wall of level " + std::to_string(level) + " does not load; building the first house instead");
  const auto& row = WallCatalogue::fixedTable()[0];
  paths.assign(row.begin(), row.end());
  walls = loadAll(paths);
  if (std::all_of(walls.begin(), walls.end(), usable)) return walls;
  engine::Log::error("house", "the first house does not load either; no house is built");
  return {};
}

glm::vec3 boardScale(const WallController& wall) { return wall.board->transform().localScale(); }

}  // namespace

HouseAssembly::HouseAssembly(const engine::Prefab* bodyTemplate)
    : body_(bodyTemplate),
      roof_(engine::Resources::load("Roofs/FlatRoof")),
      base_(engine::Resources::load("Roofs/HouseBase")),
      shadow_(engine::Resources::load("Roofs/HouseBaseShadow")),
      chimney_(engine::Resources::load("Roofs/Chimney")),
      ready_(body_ && roof_ && base_ && shadow_ && chimney_) {
  if (!ready_) engine::Log::error("house", "a house part is missing from the content; no house is built");
}

HouseAssembly::House HouseAssembly::build(std::vector<std::string> wallPaths, int level,
                                          engine::GameObject* ground) const {
  House result;
  if (!ready_) return result;

  // Every part is made at the scene root first, each with its template's own size, and
  // measured and turned there before it is attached to the body.
  engine::GameObject* body = engine::instantiate(*body_);
  const Parts wallParts = loadWalls(wallPaths, level);
  if (wallParts.empty()) {
    engine::destroy(body);
    return result;
  }
  result.wallPaths = wallPaths;
  std::vector<engine::GameObject*> wallObjects;
  for (std::size_t i = 0; i < wallParts.size(); ++i) {
    wallObjects.push_back(engine::instantiate(*wallParts[i]));
    wallObjects.back()->setPrefabSource(wallPaths[i]);  // log lines about the wall name its template
  }
  engine::GameObject* roof = engine::instantiate(*roof_);
  engine::GameObject* base = engine::instantiate(*base_);
  engine::GameObject* shadow = engine::instantiate(*shadow_);
  engine::GameObject* chimney = engine::instantiate(*chimney_);
  auto takeDown = [&] {
    for (auto* o : wallObjects) engine::destroy(o);
    for (auto* o : {body, roof, base, shadow, chimney}) engine::destroy(o);
  };

  // A wall template without a controller and board, or a body without its controller, is a
  // content fault the rest of the level cannot work around.
  std::vector<WallController*> walls;
  for (auto* o : wallObjects) walls.push_back(o->getComponent<WallController>());
  if (std::find(walls.begin(), walls.end(), nullptr) != walls.end() ||
      std::any_of(walls.begin(), walls.end(), [](WallController* c) { return !c->board; })) {
    engine::Log::error("house", "a wall template has no WallController with a board; no house is built");
    takeDown();
    return result;
  }
  auto* house = body->getComponent<HouseController>();
  if (!house) {
    engine::Log::error("house", "the house template has no HouseController; no house is built");
    takeDown();
    return result;
  }

  // The body is a unit box stretched to the house: the first wall gives its width and
  // height, the second (on the side) its depth; the third and fourth face those two and
  // have the same widths.
  const glm::vec3 front = boardScale(*walls[0]);
  const glm::vec3 side = boardScale(*walls[1]);
  engine::Transform& bodyT = body->transform();
  bodyT.setLocalScale({front.x, front.z, side.x});
  const glm::vec3 size = bodyT.localScale();
  for (auto* c : walls) house->walls.push_back(c);

  // Turned while still at the root: attaching keeps the world placement, so each wall keeps
  // its own size (one unit per cell) under the stretched body.
  for (int i = 0; i < 4; ++i)
    wallObjects[static_cast<std::size_t>(i)]->transform().setLocalEulerAngles(wallRotations[i]);
  for (auto* o : {roof, base, shadow, chimney}) o->transform().setLocalEulerAngles({0, 0, 0});

  // Sized in world units before attaching too. The base is a slab 0.125 wider than the body
  // on every side, its top at the body's bottom; the shadow reaches 0.5 beyond the body.
  engine::Transform& baseT = base->transform();
  baseT.setLocalScale({size.x + 0.25f, baseT.localScale().y, size.z + 0.25f});
  baseT.setLocalPosition({0, -0.5f * baseT.localScale().y, 0});
  engine::Transform& shadowT = shadow->transform();
  shadowT.setLocalScale({size.x + 1.0f, shadowT.localScale().y, size.z + 1.0f});
  // The roof's slab, trim and top sit under its scaler, which takes the body's size; the
  // roof object itself stays unscaled, so its thin slab stays thin on any house.
  if (auto* rs = roof->getComponent<RoofScript>(); rs && rs->scaler) rs->scaler->transform().setLocalScale(size);

  for (auto* o : wallObjects) o->transform().setParent(&bodyT, true);
  for (auto* o : {roof, base, shadow, chimney}) o->transform().setParent(&bodyT, true);

  // Placed in the body's unit space: each wall on its face, the roof on the top face. The
  // base's centre moves down by the body's half height, so its top meets the body's bottom;
  // the shadow lies a quarter unit (in the world) under the base's centre.
  for (int i = 0; i < 4; ++i) wallObjects[static_cast<std::size_t>(i)]->transform().setLocalPosition(wallPositions[i]);
  roof->transform().setLocalPosition({0, 0.5f, 0});
  baseT.setLocalPosition({0, baseT.localPosition().y - 0.5f, 0});
  shadowT.setPosition({0, baseT.position().y - 0.25f, 0});

  // The chimney stands on the roof's right-hand rear quarter, a little differently each time.
  const float cx = engine::Random::range(0.3f, 0.45f);
  const float cy = engine::Random::range(0.5f, 0.58f);
  const float cz = engine::Random::range(0.0f, 0.45f);
  chimney->transform().setLocalPosition({cx, cy, cz});

  // Every board is built now and its plain base switched off (the tiles are the wall); no
  // wall takes input until the level flow brings it into play.
  for (auto* c : walls) c->prepare();
  for (auto* c : walls) c->hideBoard();
  for (auto* c : walls) c->canPaint = false;

  // The ground lies just under the base, so the house stands on it at any height.
  if (ground) {
    const glm::vec3 gp = ground->transform().position();
    ground->transform().setPosition({gp.x, baseT.position().y - 0.82f, gp.z});
  }

  result.controller = house;
  result.firstWallSize = {front.x, front.z};
  return result;
}

}  // namespace game
