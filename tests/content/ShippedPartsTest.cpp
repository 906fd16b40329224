// The shipped house parts, fixtures, tile, painter and skins, loaded through the game's own
// loaders and checked for what the game relies on: the components and references the code
// reads, shapes that stay where the game puts them (inside their cell or footprint, in front
// of the wall, thin where the house scales them), and the colour atlas showing exactly the
// painter colours at the swatches the skins sample.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "ContentWorld.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/level/GroundController.hpp"
#include "game/level/HouseController.hpp"
#include "game/level/RoofScript.hpp"
#include "game/puzzle/CharacterColorController.hpp"
#include "game/puzzle/CharacterController.hpp"
#include "game/puzzle/HouseObjectInfo.hpp"
#include "game/puzzle/PainterController.hpp"
#include "game/puzzle/TileController.hpp"
#include "game/state/Var.hpp"

namespace {

using contenttest::ContentWorld;
using game::Var;

struct Box {
  glm::vec3 lo{std::numeric_limits<float>::max()};
  glm::vec3 hi{std::numeric_limits<float>::lowest()};
  void add(const glm::vec3& p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
};

// Where every drawn vertex below `root` lies, taken from world space by `toFrame`: the real
// mesh vertices, not their bounding boxes.
Box drawnBounds(engine::GameObject& root, const glm::mat4& toFrame) {
  Box box;
  for (auto* r : root.getComponentsInChildren<engine::MeshRenderer>(true)) {
    const engine::Mesh* mesh = r->mesh.get();
    EXPECT_NE(mesh, nullptr) << r->gameObject().name() << ": mesh " << r->mesh.path();
    if (!mesh) continue;
    const glm::mat4 m = toFrame * r->transform().localToWorldMatrix();
    for (const auto& v : mesh->vertices()) box.add(glm::vec3(m * glm::vec4(v.position, 1.0f)));
  }
  return box;
}

// In the frame of `frame`.
Box drawnBounds(engine::GameObject& root, const engine::Transform& frame) {
  return drawnBounds(root, frame.worldToLocalMatrix());
}

engine::GameObject* make(const std::string& path) {
  const engine::Prefab* p = engine::Resources::load(path);
  EXPECT_NE(p, nullptr) << path;
  return p ? p->instantiate() : nullptr;
}

// ---- skins ---------------------------------------------------------------------------------

class ShippedSkin : public ::testing::TestWithParam<Var::CHARACTER_TYPE> {};

// The shipped painter dressed in the skin of `type`; nullptr, with a failure, when it or the
// skin does not load.
engine::GameObject* dressedPainter(Var::CHARACTER_TYPE type) {
  engine::GameObject* painter = make("Painter/Painter");
  auto* pc = painter ? painter->getComponent<game::PainterController>() : nullptr;
  EXPECT_NE(pc, nullptr) << "the painter has a PainterController";
  if (!pc) return nullptr;
  pc->prepare(type);
  EXPECT_TRUE(pc->skinObject) << "the painter put on its skin";
  return pc->skinObject ? painter : nullptr;
}

TEST_P(ShippedSkin, ShowsEveryPaintColourFromTheAtlasAndStaysInItsCell) {
  ContentWorld world;
  const engine::Texture* atlas = engine::Texture::find("Textures/CharacterAtlas");
  ASSERT_NE(atlas, nullptr);
  // The paint colour follows the level: levels 1 to 5 cover all five.
  for (int level = 1; level <= 5; ++level) {
    Var::setLevel(level);
    const Var::WALL_PAINT paint = Var::getEnviromentColor();
    SCOPED_TRACE("level " + std::to_string(level));
    engine::GameObject* painter = dressedPainter(GetParam());
    ASSERT_NE(painter, nullptr);
    engine::GameObject& skin = *painter->getComponent<game::PainterController>()->skinObject;
    EXPECT_EQ(skin.prefabSource(), game::PainterController::skinPath(GetParam()));

    auto* colours = skin.getComponent<game::CharacterColorController>();
    ASSERT_NE(colours, nullptr);
    ASSERT_FALSE(colours->materials.empty());
    for (const auto& part : colours->materials) {
      ASSERT_TRUE(part);
      const auto* r = part->getComponent<engine::MeshRenderer>();
      ASSERT_NE(r, nullptr) << part->name();
      EXPECT_EQ(r->resolvedTexture(), atlas) << part->name();
      EXPECT_EQ(r->material().textureScale, glm::vec2(0.25f));
      EXPECT_EQ(r->material().textureOffset, game::CharacterColorController::swatchOffset(paint));
      // The middle of the swatch the part samples is the painter colour of the level.
      const glm::vec2 uv = r->material().textureOffset + glm::vec2(0.125f);
      const glm::u8vec4 texel = atlas->texel(static_cast<int>(uv.x * static_cast<float>(atlas->width())),
                                             static_cast<int>(uv.y * static_cast<float>(atlas->height())));
      const glm::vec4 want = Var::getPainterColor(paint) * 255.0f;
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(texel[c], want[c], 1.0) << part->name() << " channel " << c;
    }
    const auto* character = skin.getComponent<game::CharacterController>();
    ASSERT_NE(character, nullptr);
    ASSERT_TRUE(character->rotator);
    EXPECT_TRUE(character->rotator->transform().isChildOf(skin.transform()));

    // The painter stands at the origin of its tiles' frame, where y points out of the wall:
    // the skin stands in front of it, on its own cell, also when the roller turns to face
    // its slide.
    for (float facing : {0.0f, 90.0f, 180.0f, -90.0f}) {
      painter->transform().setLocalEulerAngles({0.0f, facing, 0.0f});
      const Box b = drawnBounds(skin, glm::mat4(1.0f));
      EXPECT_GE(b.lo.y, -0.01f);
      EXPECT_LE(b.hi.y, 0.9f);
      EXPECT_GE(b.lo.x, -0.5f);
      EXPECT_LE(b.hi.x, 0.5f);
      EXPECT_GE(b.lo.z, -0.5f);
      EXPECT_LE(b.hi.z, 0.5f);
    }
    engine::destroy(painter);
    world.flush();
  }
}

// Relative luminance of an sRGB colour (0..1 channels) and the contrast ratio of two, as the
// web's accessibility guidelines define them.
float luminance(const glm::vec3& c) {
  const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float contrast(const glm::vec3& a, const glm::vec3& b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A painter tinted in its level's colour stands on paint of nearly the same colour (their
// contrast is 1.45 to 1.63 without help). The dark halo laid on the wall under it keeps a ring
// of darker paint right around the painter's outline: against it the painter's colour has a
// contrast of 2:1 or more on all five paints.
TEST_P(ShippedSkin, StandsOutOnEveryPaintColourThroughItsHalo) {
  ContentWorld world;
  for (int level = 1; level <= 5; ++level) {
    Var::setLevel(level);
    const Var::WALL_PAINT paint = Var::getEnviromentColor();
    SCOPED_TRACE("level " + std::to_string(level));
    engine::GameObject* painter = dressedPainter(GetParam());
    ASSERT_NE(painter, nullptr);
    engine::GameObject& skin = *painter->getComponent<game::PainterController>()->skinObject;
    engine::Transform* haloAt = skin.transform().find("ContactShadow");
    ASSERT_NE(haloAt, nullptr) << "the skin has a halo";
    engine::GameObject& halo = haloAt->gameObject();
    const auto* r = halo.getComponent<engine::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    const engine::Texture* shade = r->resolvedTexture();
    ASSERT_NE(shade, nullptr);

    // The parts tinted in the paint colour are the ones lost on the paint: their outline in
    // the halo's own plane (the quad's x and y), across and up.
    const glm::mat4 toHalo = halo.transform().worldToLocalMatrix();
    glm::vec2 outline(0.0f);
    for (const auto& tinted : skin.getComponent<game::CharacterColorController>()->materials) {
      ASSERT_TRUE(tinted);
      const auto* part = tinted->getComponent<engine::MeshRenderer>();
      ASSERT_TRUE(part && part->mesh.get()) << tinted->name();
      const glm::mat4 m = toHalo * part->transform().localToWorldMatrix();
      for (const auto& v : part->mesh.get()->vertices())
        outline = glm::max(outline, glm::abs(glm::vec2(m * glm::vec4(v.position, 1.0f))));
    }
    // The ring just outside the outline (the quad spans -0.5 to 0.5), seen over the paint.
    const glm::vec3 wall(Var::getWallColor(paint));
    const glm::vec3 tint(Var::getPainterColor(paint));
    for (const glm::vec2 ring : {glm::vec2(outline.x + 0.02f, 0.0f), glm::vec2(0.0f, outline.y + 0.02f)}) {
      ASSERT_LT(std::max(ring.x, ring.y), 0.5f) << "the halo reaches past the painter's outline";
      const auto texel = [&](float at, int size) {
        return std::clamp(static_cast<int>((at + 0.5f) * static_cast<float>(size)), 0, size - 1);
      };
      const float alpha =
          r->material().color.a *
          static_cast<float>(shade->texel(texel(ring.x, shade->width()), texel(ring.y, shade->height())).a) / 255.0f;
      const glm::vec3 shaded = wall * (1.0f - alpha) + glm::vec3(r->material().color) * alpha;
      EXPECT_GE(contrast(tint, shaded), 2.0f)
          << skin.name() << ": the halo's opacity at " << ring.x << ", " << ring.y << " is " << alpha;
    }
    engine::destroy(painter);
    world.flush();
  }
}

std::string skinCaseName(const ::testing::TestParamInfo<Var::CHARACTER_TYPE>& param) {
  const std::string path(game::PainterController::skinPath(param.param));
  return path.substr(path.find('_') + 1);
}

INSTANTIATE_TEST_SUITE_P(Characters, ShippedSkin, ::testing::Values(Var::BUCKED, Var::SPONGE, Var::ROLLER, Var::BALL),
                         skinCaseName);

// Swatches the game never shows are neutral, so a wrong offset shows up as grey, not as the
// wrong paint.
TEST(ShippedAtlas, OtherSwatchesAreNeutral) {
  ContentWorld world;
  const engine::Texture* atlas = engine::Texture::find("Textures/CharacterAtlas");
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->width(), atlas->height());
  const glm::u8vec4 neutral = atlas->texel(atlas->width() / 8, atlas->height() / 8);  // swatch (0, 0)
  EXPECT_LT(std::abs(int(neutral.r) - int(neutral.g)) + std::abs(int(neutral.g) - int(neutral.b)), 12);
  int coloured = 0;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      const glm::u8vec4 t = atlas->texel((2 * col + 1) * atlas->width() / 8, (2 * row + 1) * atlas->height() / 8);
      if (t != neutral) ++coloured;
    }
  }
  EXPECT_EQ(coloured, 5);
}

// ---- fixtures ------------------------------------------------------------------------------

TEST(ShippedFixtures, EveryFixtureCarriesItsFootprintAndStaysInsideIt) {
  ContentWorld world;
  const auto names = engine::Resources::list("Fixtures");
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    engine::GameObject* f = make("Fixtures/" + name);
    ASSERT_NE(f, nullptr);
    const auto* info = f->getComponent<game::HouseObjectInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_GE(info->size_x, 1);
    EXPECT_GE(info->size_y, 1);
    // x along the row, z up the wall, y out of it: inside the footprint and at most 0.3 out.
    const Box b = drawnBounds(*f, f->transform());
    EXPECT_GE(b.lo.x, -0.02f);
    EXPECT_LE(b.hi.x, static_cast<float>(info->size_x) + 0.02f);
    EXPECT_GE(b.lo.z, -0.02f);
    EXPECT_LE(b.hi.z, static_cast<float>(info->size_y) + 0.02f);
    EXPECT_GE(b.lo.y, -0.01f);
    EXPECT_LE(b.hi.y, 0.31f);
    EXPECT_GT(b.hi.y, 0.04f) << "a fixture stands out of the wall";
    engine::destroy(f);
  }
}

// The frames of windows and doors (and their sills, bars and casings) are a neutral colour
// that no one takes for paint nor for a bare tile: no hue of their own, and far from every
// paint colour and from the tile's colour. The cell behind a fixture takes the wall's paint,
// so a frame in a paint-like or tile-like colour makes the fixture read as a cell.
TEST(ShippedFixtures, WindowAndDoorFramesStandApartFromPaintAndBareTiles) {
  ContentWorld world;
  engine::GameObject* tile = make("Tiles/Tile");
  ASSERT_NE(tile, nullptr);
  auto* tileRenderer = tile->getComponentInChildren<engine::MeshRenderer>();
  ASSERT_NE(tileRenderer, nullptr);
  const glm::vec3 bareTile(tileRenderer->color());
  engine::destroy(tile);
  const Var::WALL_PAINT paints[] = {Var::ROSE, Var::RED, Var::SKY_BLUE, Var::VIOLET, Var::GREEN};
  const auto isFramePart = [](const std::string& n) {
    for (const char* prefix :
         {"Frame", "ArchFrame", "FanFrame", "Casing", "Mullion", "Transom", "ArchMullion", "PaneBar", "Sill"})
      if (n.rfind(prefix, 0) == 0) return true;
    return false;
  };
  int frames = 0;
  for (const auto& name : engine::Resources::list("Fixtures")) {
    if (name.rfind("Window", 0) != 0 && name.rfind("Door", 0) != 0) continue;
    SCOPED_TRACE(name);
    engine::GameObject* f = make("Fixtures/" + name);
    ASSERT_NE(f, nullptr);
    for (auto* r : f->getComponentsInChildren<engine::MeshRenderer>(true)) {
      if (!isFramePart(r->gameObject().name())) continue;
      SCOPED_TRACE(r->gameObject().name());
      ++frames;
      const glm::vec3 c(r->color());
      const float spread = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
      EXPECT_LE(spread, 0.06f) << "a frame has no hue of its own";
      EXPECT_GE(glm::distance(c, bareTile), 0.4f) << "too like a bare tile";
      for (const Var::WALL_PAINT paint : paints)
        EXPECT_GE(glm::distance(c, glm::vec3(Var::getWallColor(paint))), 0.4f) << "too like paint " << paint;
    }
    engine::destroy(f);
  }
  EXPECT_GT(frames, 40) << "every window and door has a frame";
}

// ---- house parts, tile, painter ---------------------------------------------------------------

TEST(ShippedHouse, TheBodyTakesTheLevelsWallColourWhenTheLevelIsWon) {
  ContentWorld world;
  Var::setLevel(4);
  engine::GameObject* house = make("House/House");
  ASSERT_NE(house, nullptr);
  auto* controller = house->getComponent<game::HouseController>();
  auto* renderer = house->getComponent<engine::MeshRenderer>();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(controller->walls.empty());
  const glm::vec4 before = renderer->color();
  ASSERT_TRUE(controller->callOperation("PaintOnLevelCompleted"));
  EXPECT_EQ(renderer->color(), Var::getWallColor(Var::getEnviromentColor()));
  EXPECT_NE(renderer->color(), before);
  // A unit box centred on the origin: the assembly's scale is the body's size.
  const Box b = drawnBounds(*house, house->transform());
  EXPECT_EQ(b.lo, glm::vec3(-0.5f));
  EXPECT_EQ(b.hi, glm::vec3(0.5f));
}

TEST(ShippedHouse, TheRoofStaysAThinSlabOnTheTallestAndWidestHouse) {
  ContentWorld world;
  for (const glm::vec3 body : {glm::vec3(4, 4, 4), glm::vec3(10, 12, 8)}) {
    engine::GameObject* roof = make("Roofs/FlatRoof");
    ASSERT_NE(roof, nullptr);
    auto* script = roof->getComponent<game::RoofScript>();
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(script->scaler);
    EXPECT_TRUE(script->scaler->transform().isChildOf(roof->transform()));
    script->scaler->transform().setLocalScale(body);
    const Box b = drawnBounds(*roof, roof->transform());
    EXPECT_GE(b.lo.y, -0.01f);
    EXPECT_LE(b.hi.y, 0.35f);
    EXPECT_LE(b.lo.x, -body.x * 0.5f);
    EXPECT_GE(b.hi.x, body.x * 0.5f);
    EXPECT_LE(b.lo.z, -body.z * 0.5f);
    EXPECT_GE(b.hi.z, body.z * 0.5f);
    engine::destroy(roof);
  }
}

TEST(ShippedHouse, BaseShadowAndChimneyFitTheAssembly) {
  ContentWorld world;
  engine::GameObject* base = make("Roofs/HouseBase");
  ASSERT_NE(base, nullptr);
  ASSERT_NE(base->getComponent<engine::MeshRenderer>(), nullptr);
  const glm::vec3 s = base->transform().localScale();
  EXPECT_EQ(s.x, 1.0f);
  EXPECT_EQ(s.z, 1.0f);
  EXPECT_LE(s.y, 0.6f);
  // The shadow goes 0.25 below the base's centre; a base at least 0.5 thick keeps it under
  // the base instead of floating in the air.
  EXPECT_GE(s.y, 0.5f);

  engine::GameObject* shadow = make("Roofs/HouseBaseShadow");
  ASSERT_NE(shadow, nullptr);
  const auto* sr = shadow->getComponent<engine::MeshRenderer>();
  ASSERT_NE(sr, nullptr);
  EXPECT_TRUE(sr->material().transparent);
  const Box sb = drawnBounds(*shadow, shadow->transform());
  EXPECT_NEAR(sb.hi.y - sb.lo.y, 0.0f, 1e-4f);
  EXPECT_NEAR(sb.hi.x - sb.lo.x, 1.0f, 1e-4f);
  EXPECT_NEAR(sb.hi.z - sb.lo.z, 1.0f, 1e-4f);

  // The chimney's origin lands up to 0.08 of a 12-high house (0.96) above the roof: its
  // stack must reach further down than that, and stand clear above it.
  engine::GameObject* chimney = make("Roofs/Chimney");
  ASSERT_NE(chimney, nullptr);
  const Box cb = drawnBounds(*chimney, chimney->transform());
  EXPECT_LE(cb.lo.y, -1.3f);
  EXPECT_GE(cb.hi.y, 0.6f);
  EXPECT_LE(std::max(cb.hi.x, -cb.lo.x), 0.3f);
}

TEST(ShippedGround, TheGradientHidesUnderTheGroundUntilTheLevelFlowRaisesIt) {
  ContentWorld world;
  engine::GameObject* ground = make("Ground/Ground");
  ASSERT_NE(ground, nullptr);
  auto* controller = ground->getComponent<game::GroundController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(controller->gradient);
  engine::GameObject& gradient = *controller->gradient;
  EXPECT_TRUE(gradient.transform().isChildOf(ground->transform()));
  float surface = std::numeric_limits<float>::lowest();
  for (engine::Transform* child : ground->transform().children())
    if (&child->gameObject() != &gradient)
      surface = std::max(surface, drawnBounds(child->gameObject(), ground->transform()).hi.y);
  EXPECT_LT(drawnBounds(gradient, ground->transform()).hi.y, surface);
  gradient.transform().setLocalPosition({0.0f, 5.0f, 0.0f});  // where the level flow takes it
  const Box raised = drawnBounds(gradient, ground->transform());
  EXPECT_GT(raised.hi.y, surface + 3.0f);
  EXPECT_LT(raised.lo.y, surface) << "it rises out of the ground, not above it";
}

TEST(ShippedBoardParts, TheTileIsALightThinSquareInsideItsCell) {
  ContentWorld world;
  engine::GameObject* tile = make("Tiles/Tile");
  ASSERT_NE(tile, nullptr);
  EXPECT_NE(tile->getComponent<game::TileController>(), nullptr);
  const auto* r = tile->getComponent<engine::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_GT(std::min({r->color().r, r->color().g, r->color().b}), 0.75f);
  // The board puts the tile's centre 0.005 above the plane: a slab at most 0.01 thick sits on
  // it, and a gap to the next cell lets the grid read.
  const Box b = drawnBounds(*tile, glm::mat4(1.0f));
  EXPECT_LE(b.hi.y - b.lo.y, 0.0101f);
  EXPECT_LT(b.hi.x - b.lo.x, 0.98f);
  EXPECT_GT(b.hi.x - b.lo.x, 0.8f);
  EXPECT_LT(b.hi.z - b.lo.z, 0.98f);
}

TEST(ShippedBoardParts, ThePainterDropsPaintOnItsOwn) {
  ContentWorld world;
  engine::GameObject* painter = make("Painter/Painter");
  ASSERT_NE(painter, nullptr);
  EXPECT_NE(painter->getComponent<game::TileController>(), nullptr);
  EXPECT_NE(painter->getComponent<engine::MeshRenderer>(), nullptr);
  auto* pc = painter->getComponent<game::PainterController>();
  ASSERT_NE(pc, nullptr);
  ASSERT_TRUE(pc->paintParticles);
  const engine::ParticleSystem& drops = *pc->paintParticles;
  EXPECT_TRUE(drops.looping);
  EXPECT_TRUE(drops.playOnAwake);
  EXPECT_GT(drops.emissionRate, 0.0f);
  // The wall pops the painter in by scaling it from 0 to 1.
  EXPECT_EQ(painter->transform().localScale(), glm::vec3(1.0f));
}

}  // namespace
