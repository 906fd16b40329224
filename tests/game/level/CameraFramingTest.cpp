#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/level/CameraFraming.hpp"
#include "game/level/GameplayController.hpp"

using game::CameraFraming;
using game::GameplayController;

namespace {

struct Framing {
  glm::vec2 wall;  // width, height
  float play;
  float start;
};

class CameraDistance : public ::testing::TestWithParam<Framing> {};

TEST_P(CameraDistance, FollowsTheWallSize) {
  EXPECT_FLOAT_EQ(CameraFraming::cameraDistance(GetParam().wall, false), GetParam().play);
  EXPECT_FLOAT_EQ(CameraFraming::cameraDistance(GetParam().wall, true), GetParam().start);
  // The level controller keeps the name for the code that asks it.
  EXPECT_FLOAT_EQ(GameplayController::cameraDistance(GetParam().wall, false), GetParam().play);
  EXPECT_FLOAT_EQ(GameplayController::cameraDistance(GetParam().wall, true), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(Table, CameraDistance,
                         ::testing::Values(Framing{{4, 4}, -41, -41}, Framing{{4, 3}, -41, -41}, Framing{{3, 4}, -41, -41},
                                           Framing{{5, 4}, -46, -49}, Framing{{6, 6}, -51, -57}, Framing{{7, 5}, -56, -65},
                                           Framing{{8, 5}, -61, -73}, Framing{{5, 8}, -57, -69}, Framing{{7, 12}, -73, -97},
                                           Framing{{2, 2}, -41, -41}));

TEST(CameraFraming, MovesOverTheStepsAndKeepsTheBiggestWall) {
  engine::Runtime rt;
  rt.addSystem(std::make_unique<engine::TweenSystem>());
  auto* camObject = engine::GameObject::create("cam");
  const engine::Ref<engine::GameObject> cam(camObject), pivot;
  CameraFraming framing(cam, pivot);
  framing.scaleCamera({7, 5}, 1, false, true);
  EXPECT_FLOAT_EQ(camObject->transform().localPosition().z, -65.0f) << "not animated: at once";
  framing.scaleCamera({5, 8}, 2, true, false);
  rt.runFor(0.65);
  EXPECT_GT(camObject->transform().localPosition().z, -65.0f);
  EXPECT_LT(camObject->transform().localPosition().z, -57.0f) << "two steps take 1.3 s";
  rt.runFor(0.7);
  EXPECT_FLOAT_EQ(camObject->transform().localPosition().z, -57.0f);
  EXPECT_EQ(framing.biggestWallSize(), glm::vec2(7, 8));
  // A new framing replaces a running one.
  framing.scaleCamera({4, 4}, 1, true, false);
  rt.step(3);
  framing.scaleCamera({6, 6}, 1, false, false);
  rt.runFor(1.0);
  EXPECT_FLOAT_EQ(camObject->transform().localPosition().z, -51.0f);
}

}  // namespace
