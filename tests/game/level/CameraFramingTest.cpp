#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/tween/TweenManager.hpp"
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

namespace {

float yaw(const engine::GameObject& o) {
  float y = o.transform().localEulerAngles().y;
  while (y > 180.0f) y -= 360.0f;
  while (y <= -180.0f) y += 360.0f;
  return y;
}

class CameraOnPivot : public ::testing::Test {
 protected:
  CameraOnPivot() {
    rt.addSystem(std::make_unique<engine::TweenSystem>());
    pivotObject = engine::GameObject::create("pivot");
    camObject = engine::GameObject::create("cam");
    camObject->transform().setParent(&pivotObject->transform(), false);
    camObject->transform().setLocalPosition({0.0f, 1.2f, -41.0f});
    cam = camObject;
    pivot = pivotObject;
  }
  engine::Runtime rt;
  engine::GameObject* pivotObject;
  engine::GameObject* camObject;
  engine::Ref<engine::GameObject> cam, pivot;
  CameraFraming framing{cam, pivot};
};

TEST_F(CameraOnPivot, TurnsAQuarterPerWallAndSaysWhenItArrives) {
  int arrived = 0;
  framing.turnToNextWall(2, [&arrived] { ++arrived; });
  rt.runFor(1.25);
  EXPECT_EQ(arrived, 0) << "two walls take 1.3 s";
  rt.runFor(0.1);
  EXPECT_EQ(arrived, 1);
  EXPECT_NEAR(std::abs(yaw(*pivotObject)), 180.0f, 0.01f);
}

TEST_F(CameraOnPivot, CelebrationRisesBacksOffForWideWallsAndSpinsUntilStopped) {
  framing.scaleCamera({7, 5}, 1, false, false);  // z -56
  framing.scaleCamera({4, 6}, 1, false, false);  // z -49, the biggest width stays 7
  framing.celebrate();
  rt.runFor(2.4);
  EXPECT_FALSE(engine::TweenManager::get().isPlaying(CameraFraming::spinTweenId)) << "the spin starts at 2.5 s";
  rt.runFor(0.4);  // 2.8 s: the swing of 390 degrees has ended, the spin has just begun
  EXPECT_TRUE(engine::TweenManager::get().isPlaying(CameraFraming::spinTweenId));
  const float afterSwing = yaw(*pivotObject);
  EXPECT_LT(afterSwing, -30.0f);
  EXPECT_GT(afterSwing, -40.0f) << "-390 and a little of the spin";
  rt.runFor(0.3);
  const glm::vec3 p = camObject->transform().localPosition();
  EXPECT_FLOAT_EQ(p.y, 17.25f);
  EXPECT_FLOAT_EQ(p.z, -49.0f - 15.0f) << "5 farther for each of the 3 cells beyond 4";
  EXPECT_TRUE(framing.stopSpin());
  EXPECT_FALSE(framing.stopSpin()) << "nothing left to stop";
  const float stoppedAt = yaw(*pivotObject);
  rt.runFor(1.0);
  EXPECT_FLOAT_EQ(yaw(*pivotObject), stoppedAt);
}

}  // namespace
