// The house assembly with the shipped parts: where every part of level 1's house lands in the
// world, and what is built when a wall or a part does not load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentWorld.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/level/HouseAssembly.hpp"
#include "game/level/HouseController.hpp"
#include "game/puzzle/WallController.hpp"
#include "support/AssetsCopy.hpp"

using contenttest::ContentWorld;
using game::HouseAssembly;

namespace {

using Paths = std::vector<std::string>;

// Level 1's house: a 4 x 4 front, a 5 wide side, and their filled twins opposite.
const Paths levelOne{"Walls/4x4/1", "Walls/4x5/12", "Walls/4x4/filled/1", "Walls/4x5/filled/2"};

// Checks the three axes one by one within 1e-4. The checks are not fatal, so one run reports each
// axis that is off, under the caller's label.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << ", axis " << i;
}

// Finds a part by name below the house. A missing part is recorded as a failure but null is still
// returned, so callers assert on the pointers before they use them.
engine::GameObject* child(engine::GameObject& house, const char* name) {
  engine::GameObject* o = house.find(name);
  EXPECT_NE(o, nullptr) << name;
  return o;
}

TEST(HouseAssembly, StandsTheWallsOnTheBodyAndTheHouseOnItsBaseAndTheGround) {
  ContentWorld world;
  engine::GameObject* ground = engine::Resources::load("Ground/Ground")->instantiate();
  const HouseAssembly assembly(engine::Resources::load("House/House"));
  ASSERT_TRUE(assembly.ready());
  // The ground object is handed in because the build moves it; its new height is checked at the
  // end of this test.
  const HouseAssembly::House built = assembly.build(levelOne, 1, ground);
  ASSERT_NE(built.controller, nullptr);
  // The house reports the paths it was really built from, which differ from the requested ones
  // when the build falls back to level 1's house.
  EXPECT_EQ(built.wallPaths, levelOne);
  EXPECT_EQ(built.firstWallSize, glm::vec2(4, 4));

  engine::GameObject& body = built.controller->gameObject();
  expectNear(body.transform().position(), {0, 0, 0}, "the body stays where its template is");
  expectNear(body.transform().lossyScale(), {4, 4, 5}, "width and height of wall 1, depth of wall 2");

  // Each wall on its face, a quarter turn further round for each, at one unit per cell.
  struct Face {
    // Half the body's extent along the facing axis: 5 / 2 = 2.5 on z for walls 1 and 3, 4 / 2 = 2
    // on x for walls 2 and 4.
    glm::vec3 position;
    glm::vec3 euler;
  } faces[] = {{{0, 0, -2.5f}, {-90, 0, 0}},
               {{2, 0, 0}, {-90, -90, 0}},
               {{0, 0, 2.5f}, {-90, 180, 0}},
               {{-2, 0, 0}, {-90, 90, 0}}};
  ASSERT_EQ(built.controller->walls.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("wall " + std::to_string(i + 1));
    game::WallController& wall = *built.controller->walls[static_cast<std::size_t>(i)];
    const engine::Transform& t = wall.transform();
    EXPECT_TRUE(t.isChildOf(body.transform()));
    EXPECT_EQ(wall.gameObject().prefabSource(), levelOne[static_cast<std::size_t>(i)]);
    expectNear(t.position(), faces[i].position, "position");
    // The walls hang below a body scaled by (4, 4, 5), so a world scale of 1 holds only if each
    // wall's local scale undoes its parent's.
    expectNear(t.lossyScale(), {1, 1, 1}, "scale");
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared: it is near 1 when the two orientations agree, whichever sign comes out.
    EXPECT_GT(std::abs(glm::dot(t.rotation(), engine::eulerToQuat(faces[i].euler))), 0.9999f);
    EXPECT_TRUE(wall.prepared());
    EXPECT_FALSE(wall.canPaint) << "no wall takes input before the first tap";
  }

  engine::GameObject* base = child(body, "HouseBase");
  engine::GameObject* shadow = child(body, "HouseBaseShadow");
  engine::GameObject* roof = child(body, "FlatRoof");
  engine::GameObject* chimney = child(body, "Chimney");
  // Stops here if a part was not found, since the lines below dereference all four pointers.
  ASSERT_TRUE(base && shadow && roof && chimney);
  // The base: 0.125 wider than the body on every side, half a unit thick, its top at the
  // body's bottom (y -2).
  expectNear(base->transform().lossyScale(), {4.25f, 0.5f, 5.25f}, "base size");
  // The body is 4 high and centred on 0, so its bottom is at -2; half the base's thickness, 0.25,
  // further down gives the centre at -2.25.
  expectNear(base->transform().position(), {0, -2.25f, 0}, "base place");
  // The shadow reaches half a unit past the body on each side: 4 + 1 = 5 here and 5 + 1 = 6 along
  // z.
  EXPECT_NEAR(shadow->transform().lossyScale().x, 5.0f, 1e-4f);
  EXPECT_NEAR(shadow->transform().lossyScale().z, 6.0f, 1e-4f);
  // A quarter unit below the base's centre: -2.25 - 0.25 = -2.5.
  EXPECT_NEAR(shadow->transform().position().y, -2.5f, 1e-4f);
  expectNear(roof->transform().position(), {0, 2, 0}, "the roof on the top face");
  const glm::vec3 c = chimney->transform().position();
  // The chimney is held to ranges, not to a point: right of the middle and inside the half width
  // of 2, no lower than the top face at y 2, and in the half of the roof away from wall 1.
  EXPECT_GE(c.x, 1.2f);
  EXPECT_LE(c.x, 1.8f);
  EXPECT_GE(c.y, 2.0f);
  EXPECT_LE(c.y, 2.32f);
  EXPECT_GE(c.z, 0.0f);
  EXPECT_LE(c.z, 2.25f);
  // The ground lies 0.82 below the base's centre: -2.25 - 0.82 = -3.07.
  EXPECT_NEAR(ground->transform().position().y, -3.07f, 1e-4f) << "the ground just under the base";
}

// The base overhangs the body by 0.125 on every side whatever the house's size, and keeps the
// thickness of its own template: a thinner slab still has its top at the body's bottom, and
// the shadow and the ground follow it down.
TEST(HouseAssembly, TheBaseOverhangsTheBodyAndKeepsItsTemplatesThickness) {
  struct Case {
    const char* what;
    Paths walls;
    glm::vec3 baseSize;
    float baseY;
    glm::vec2 shadowSize;  // x, z
    // Both are measured from the base's centre. For the first case that is -2.15, so the shadow is
    // at -2.15 - 0.25 = -2.4 and the ground at -2.15 - 0.82 = -2.97.
    float shadowY, groundY;
  } cases[] = {
      {"a 4 x 4 front, 5 deep", levelOne, {4.25f, 0.3f, 5.25f}, -2.0f - 0.15f, {5, 6}, -2.4f, -2.15f - 0.82f},
      {"a 7 x 5 front, 6 deep",
       {"Walls/5x7/2", "Walls/5x6/1", "Walls/5x7/filled/4", "Walls/5x6/filled/3"},
       {7.25f, 0.3f, 6.25f},
       -2.5f - 0.15f,
       {8, 7},
       -2.9f,
       -2.65f - 0.82f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ContentWorld world;
    testsupport::AssetsCopy assets;
    // The thinner template has to be in the copied assets before the house is loaded and built.
    // Its x and z scale are 1, so the expected 4.25 and 5.25 can only come from the body's size
    // plus twice 0.125.
    assets.write("Roofs/HouseBase.json", R"({"name": "HouseBase", "scale": [1, 0.3, 1],
      "components": [{"type": "MeshRenderer", "material": {"color": [0.8, 0.79, 0.77, 1]}, "mesh": "cube"}]})");
    assets.use();
    engine::GameObject* ground = engine::Resources::load("Ground/Ground")->instantiate();
    // Both cases pass level 20, even the one with level 1's walls: the house follows the paths it
    // is given, not the level number.
    const HouseAssembly::House built = HouseAssembly(engine::Resources::load("House/House")).build(c.walls, 20, ground);
    ASSERT_NE(built.controller, nullptr);
    EXPECT_EQ(built.wallPaths, c.walls);
    engine::GameObject& body = built.controller->gameObject();
    engine::GameObject* base = child(body, "HouseBase");
    engine::GameObject* shadow = child(body, "HouseBaseShadow");
    ASSERT_TRUE(base && shadow);
    expectNear(base->transform().lossyScale(), c.baseSize, "base size");
    expectNear(base->transform().position(), {0, c.baseY, 0}, "base place");
    EXPECT_NEAR(shadow->transform().lossyScale().x, c.shadowSize.x, 1e-4f);
    EXPECT_NEAR(shadow->transform().lossyScale().z, c.shadowSize.y, 1e-4f);
    EXPECT_NEAR(shadow->transform().position().y, c.shadowY, 1e-4f);
    EXPECT_NEAR(ground->transform().position().y, c.groundY, 1e-4f);
  }
}

TEST(HouseAssembly, AWallThatDoesNotLoadBuildsLevelOnesHouseInstead) {
  struct Case {
    const char* what;
    // Each entry spoils the list in one way: a template number that does not exist, too few walls,
    // or a path to a roof part. The whole house is then replaced, not just the bad wall.
    Paths paths;
  } cases[] = {
      {"a missing template", {"Walls/4x4/1", "Walls/4x5/99", "Walls/4x4/filled/1", "Walls/4x5/filled/2"}},
      {"three walls", {"Walls/5x6/1", "Walls/5x7/2", "Walls/5x6/filled/3"}},
      {"not a wall", {"Roofs/Chimney", "Walls/5x7/2", "Walls/5x6/filled/3", "Walls/5x7/filled/4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ContentWorld world;
    engine::LogCapture log;
    // The null ground shows that a house can be built with no ground to move.
    const HouseAssembly::House built =
        HouseAssembly(engine::Resources::load("House/House")).build(c.paths, 30, nullptr);
    ASSERT_NE(built.controller, nullptr);
    EXPECT_EQ(built.wallPaths, levelOne);
    EXPECT_EQ(built.controller->walls.size(), 4u);
    EXPECT_TRUE(log.contains("a wall of level 30 does not load; building the first house instead"));
  }
}

TEST(HouseAssembly, AMissingPartBuildsNothing) {
  ContentWorld world;
  engine::LogCapture log;
  // Counted before the build, so that a half-built house left behind in the scene would show up as
  // extra objects.
  const std::size_t before = engine::SceneManager::get().objects().size();
  const HouseAssembly assembly(nullptr);
  EXPECT_FALSE(assembly.ready());
  // Called although ready() is false: build must cope by itself and return an empty result, with
  // neither a controller nor wall paths.
  const HouseAssembly::House built = assembly.build(levelOne, 1, nullptr);
  EXPECT_EQ(built.controller, nullptr);
  EXPECT_TRUE(built.wallPaths.empty());
  EXPECT_EQ(engine::SceneManager::get().objects().size(), before);
  EXPECT_TRUE(log.contains("a house part is missing from the content; no house is built"));
}

}  // namespace
