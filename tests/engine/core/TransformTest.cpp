/*
 * Checks the rotation conventions of the engine's Euler helpers and how a Transform derives world
 * values from its parent chain. The Euler tests work on plain quaternions, while the hierarchy
 * tests create objects inside a Runtime and compare local with world values before and after
 * setParent. Vectors are compared per component within a tolerance, and rotations by the size of
 * their dot product, since q and -q turn a vector the same way.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"

using namespace engine;

namespace {

void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << "x";
  EXPECT_NEAR(a.y, b.y, eps) << "y";
  EXPECT_NEAR(a.z, b.z, eps) << "z";
}

// Same rotation, whatever the sign of the quaternion.
void expectSameRotation(const glm::quat& a, const glm::quat& b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f); }

TEST(Transform, EulerAnglesApplyZThenXThenY) {
  // (90, 90, 0): x first turns forward (+z) down to -y... then y turns about the parent's y.
  const glm::quat q = eulerToQuat({0, 90, 0});
  expectNear(q * glm::vec3(0, 0, 1), {1, 0, 0});  // clockwise seen from above: forward -> right
  const glm::quat r = eulerToQuat({-90, 0, 0});
  expectNear(r * glm::vec3(0, 0, 1), {0, 1, 0});  // a board's rows stand up
  expectNear(r * glm::vec3(0, 1, 0), {0, 0, -1});
  // z before x before y: rotate (0,0,1) by z (no change), by x=90 -> (0,-1,0), by y=90 stays.
  const glm::quat zxy = eulerToQuat({90, 90, 90});
  // A quaternion product applies its rightmost factor first, so this turns about z, then x, then
  // y.
  const glm::quat manual = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)) *
                           glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  expectSameRotation(zxy, manual);
}

TEST(Transform, EulerRoundTrip) {
  for (const glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(-90, -90, 0), glm::vec3(-90, 180, 0), glm::vec3(0, 270, 0),
                            glm::vec3(45, 0, 300), glm::vec3(90, 30, 0)}) {
    const glm::quat q = eulerToQuat(e);
    // Rotations are compared instead of angles because several angle triples can give one
    // rotation. With x at 90 or -90, y and z turn about the same line, so their split is not
    // unique.
    expectSameRotation(eulerToQuat(quatToEuler(q)), q);
  }
  // The angle comes back as its positive equivalent: -90 + 360 = 270.
  expectNear(quatToEuler(eulerToQuat({-90, 0, 0})), {270, 0, 0});
}

struct KeepWorldCase {
  glm::vec3 rotation;
  glm::vec3 expectedLocalScale;
};

// Each case gives the wall's rotation and the local scale it needs under the house to keep a world
// scale of 1.
class SetParentKeepsWorld : public ::testing::TestWithParam<KeepWorldCase> {};

// The house attaches its walls, already rotated to their faces, under a body scaled (4, 4, 5).
TEST_P(SetParentKeepsWorld, UnderNonUniformScale) {
  Runtime rt;
  auto* house = GameObject::create("House");
  house->transform().setLocalScale({4, 4, 5});
  auto* wall = GameObject::create("Wall");
  wall->transform().setLocalEulerAngles(GetParam().rotation);
  wall->transform().setLocalPosition({1, 2, 3});
  const glm::vec3 pos = wall->transform().position();
  const glm::quat rot = wall->transform().rotation();
  const glm::vec3 scale = wall->transform().lossyScale();

  // Keeping the world pose means the local values must absorb the house's scale: position (1, 2,
  // 3) becomes (1/4, 2/4, 3/5).
  wall->transform().setParent(&house->transform(), true);

  expectNear(wall->transform().position(), pos);
  expectSameRotation(wall->transform().rotation(), rot);
  expectNear(wall->transform().lossyScale(), scale);
  expectNear(wall->transform().localPosition(), {0.25f, 0.5f, 0.6f});
  expectSameRotation(wall->transform().localRotation(), eulerToQuat(GetParam().rotation));
  expectNear(wall->transform().localScale(), GetParam().expectedLocalScale);
  // A child of the wall keeps its world size too.
  auto* board = GameObject::create("Board");
  board->transform().setLocalScale({4, 1, 4});
  // The board keeps its local scale here, and the wall's world scale is 1, so (4, 1, 4) should
  // pass through unchanged.
  board->transform().setParent(&wall->transform(), false);
  expectNear(board->transform().lossyScale(), {4, 1, 4});
}

// The wall axis that ends up along the house's z needs 1/5 = 0.2, the other two 1/4 = 0.25. At
// (-90, 0, 0) that is the wall's y; a further quarter turn about y puts the wall's x there
// instead.
INSTANTIATE_TEST_SUITE_P(Faces, SetParentKeepsWorld,
                         ::testing::Values(KeepWorldCase{{-90, 0, 0}, {0.25f, 0.2f, 0.25f}},
                                           KeepWorldCase{{-90, -90, 0}, {0.2f, 0.25f, 0.25f}},
                                           KeepWorldCase{{-90, 180, 0}, {0.25f, 0.2f, 0.25f}},
                                           KeepWorldCase{{-90, 90, 0}, {0.2f, 0.25f, 0.25f}}));

TEST(Transform, LookAtPointsForwardAtTheTarget) {
  Runtime rt;
  auto* cam = GameObject::create("Camera");
  cam->transform().setPosition({0, 10, -40});
  cam->transform().lookAt({0, 0, 0});
  expectNear(cam->transform().forward(), glm::normalize(glm::vec3(0, -10, 40)));
  // The camera pitches down only slightly, so up.y is about 40 / 41.2 = 0.97; an upside-down
  // result would be negative.
  EXPECT_GT(cam->transform().up().y, 0.9f);
  expectNear(cam->transform().right(), {1, 0, 0});
}

TEST(Transform, SetParentWithoutKeepingWorldKeepsLocalValues) {
  Runtime rt;
  auto* p = GameObject::create("p");
  p->transform().setLocalPosition({5, 0, 0});
  auto* c = GameObject::create("c");
  c->transform().setLocalPosition({1, 0, 0});
  c->transform().setParent(&p->transform(), false);
  expectNear(c->transform().localPosition(), {1, 0, 0});
  expectNear(c->transform().position(), {6, 0, 0});
  // Detaching with the world pose kept folds the parent's offset into the local position: 5 + 1 =
  // 6.
  c->transform().setParent(nullptr, true);
  expectNear(c->transform().localPosition(), {6, 0, 0});
}

}  // namespace
