#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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

// The fly-out backs off 5 for every cell the widest wall framed has beyond 4, whichever wall
// was framed last and however high the walls are; it always rises to 17.25.
TEST(CameraFraming, TheFlyOutBacksOffByTheWidestWallFramed) {
  struct Case {
    const char* what;
    std::vector<glm::vec2> framed;  // width, height, in order
    float landsAtZ;
  } cases[] = {
      {"no wall wider than 4", {{4, 4}}, -41.0f},
      {"5 wide", {{5, 4}}, -46.0f - 5.0f},
      {"the widest framed first", {{7, 5}, {5, 8}}, -57.0f - 15.0f},
      {"10 wide", {{10, 7}}, -71.0f - 30.0f},
      {"high, not wide", {{4, 12}}, -73.0f},
      {"8 wide, then a small one", {{8, 5}, {4, 4}}, -41.0f - 20.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Runtime rt;
    rt.addSystem(std::make_unique<engine::TweenSystem>());
    auto* pivotObject = engine::GameObject::create("pivot");
    auto* camObject = engine::GameObject::create("cam");
    camObject->transform().setParent(&pivotObject->transform(), false);
    camObject->transform().setLocalPosition({0.0f, 1.2f, -41.0f});
    const engine::Ref<engine::GameObject> cam(camObject), pivot(pivotObject);
    CameraFraming framing(cam, pivot);
    for (const glm::vec2 wall : c.framed) framing.scaleCamera(wall, 1, false, false);
    framing.celebrate();
    rt.runFor(3.1);
    EXPECT_FLOAT_EQ(camObject->transform().localPosition().y, 17.25f);
    EXPECT_FLOAT_EQ(camObject->transform().localPosition().z, c.landsAtZ);
  }
}

// The celebration's timeline, worked out by hand: the camera flies from (0, 1.2, -49) to
// (0, 17.25, -64) over 3 s, ease-in-out cubic; the pivot waits 0.1 s and swings -390 degrees
// over 2.6 s, ease-in-out sine; from 2.5 s on it spins -360 degrees every 15 s.
TEST_F(CameraOnPivot, CelebrationTimeline) {
  const float pi = 3.14159265f;
  auto cubic = [](float u) { return u < 0.5f ? 4.0f * u * u * u : 1.0f - 4.0f * (1.0f - u) * (1.0f - u) * (1.0f - u); };
  auto sine = [pi](float u) { return (1.0f - std::cos(pi * u)) / 2.0f; };
  auto wrapped = [](float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees <= -180.0f) degrees += 360.0f;
    return degrees;
  };
  framing.scaleCamera({7, 5}, 1, false, false);
  framing.scaleCamera({4, 6}, 1, false, false);  // z -49; the widest wall framed is 7
  framing.celebrate();
  struct Moment {
    float at;  // seconds after the celebration began
    float yaw;
  } moments[] = {
      {0.05f, 0.0f},  // the swing waits 0.1 s
      {0.75f, -390.0f * sine(0.65f / 2.6f)},
      {1.4f, -195.0f},  // half way through the swing
      {2.3f, -390.0f * sine(2.2f / 2.6f)},
  };
  float now = 0.0f;
  for (const Moment& m : moments) {
    SCOPED_TRACE(std::to_string(m.at) + " s");
    rt.runFor(m.at - now);
    now = m.at;
    const float k = cubic(m.at / 3.0f);
    const glm::vec3 p = camObject->transform().localPosition();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 1.2f + (17.25f - 1.2f) * k, 1e-3f);
    EXPECT_NEAR(p.z, -49.0f - 15.0f * k, 1e-3f);
    EXPECT_NEAR(yaw(*pivotObject), wrapped(m.yaw), 0.05f);
  }
  EXPECT_FALSE(engine::TweenManager::get().isPlaying(CameraFraming::spinTweenId));
  rt.runFor(0.25);  // 2.55 s
  EXPECT_TRUE(engine::TweenManager::get().isPlaying(CameraFraming::spinTweenId));
  // The swing has ended at 2.7 s; the spin, which began under it, carries the pivot on from
  // about where the swing left it.
  rt.runFor(0.15);
  EXPECT_NEAR(yaw(*pivotObject), wrapped(-390.0f), 5.0f);
  rt.runFor(1.3);  // 4 s
  const glm::vec3 landed = camObject->transform().localPosition();
  EXPECT_NEAR(landed.y, 17.25f, 1e-4f);
  EXPECT_NEAR(landed.z, -64.0f, 1e-4f);
  // A full turn every 15 s: 6 s more turn the pivot 144 degrees further, and the turns go on
  // past the first 15 s.
  const float at4 = yaw(*pivotObject);
  rt.runFor(6.0);
  EXPECT_NEAR(wrapped(yaw(*pivotObject) - at4), -144.0f, 0.05f);
  rt.runFor(15.0);
  EXPECT_NEAR(wrapped(yaw(*pivotObject) - at4), -144.0f, 0.05f);
  rt.runFor(5.0);
  EXPECT_NEAR(wrapped(yaw(*pivotObject) - at4), wrapped(-144.0f - 120.0f), 0.05f);
  EXPECT_TRUE(engine::TweenManager::get().isPlaying(CameraFraming::spinTweenId));
}

}  // namespace
