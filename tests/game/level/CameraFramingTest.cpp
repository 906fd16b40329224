#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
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
  EXPECT_FLOAT_EQ(CameraFraming::cameraDistance(GetParam().wall, false), GetParam().play);
  EXPECT_FLOAT_EQ(CameraFraming::cameraDistance(GetParam().wall, true), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(Table, CameraDistance,
                         ::testing::Values(Framing{{4, 4}, -41, -41}, Framing{{4, 3}, -41, -41},
                                           Framing{{3, 4}, -41, -41}, Framing{{5, 4}, -46, -49},
                                           Framing{{6, 6}, -51, -57}, Framing{{7, 5}, -56, -65},
                                           Framing{{8, 5}, -61, -73}, Framing{{5, 8}, -57, -69},
                                           Framing{{7, 12}, -73, -97}, Framing{{2, 2}, -41, -41}));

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

// The celebration's timeline: the camera flies from where the last wall's framing left it up to
// a height of 17.25 over 3 s, easing out (it is clear of the ribbon early), and backs off at
// least 15 for the widest wall framed (7) — farther where the whole house must fit the free band
// at every angle of the spin; the pivot waits 0.1 s and swings -390 degrees over 2.6 s,
// ease-in-out sine; from 2.5 s on it spins -360 degrees every 15 s.
TEST_F(CameraOnPivot, CelebrationTimeline) {
  const float pi = 3.14159265f;
  auto outCubic = [](float u) { return 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u); };
  auto sine = [pi](float u) { return (1.0f - std::cos(pi * u)) / 2.0f; };
  auto wrapped = [](float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees <= -180.0f) degrees += 360.0f;
    return degrees;
  };
  framing.scaleCamera({7, 5}, 1, false, false);
  framing.scaleCamera({4, 6}, 1, false, false);  // the widest wall framed is 7
  rt.runFor(1.0);                                // the framing has settled
  const glm::vec3 from = camObject->transform().localPosition();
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
  std::vector<std::pair<float, glm::vec3>> samples;
  float now = 0.0f;
  for (const Moment& m : moments) {
    SCOPED_TRACE(std::to_string(m.at) + " s");
    rt.runFor(m.at - now);
    now = m.at;
    samples.emplace_back(m.at, camObject->transform().localPosition());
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
  EXPECT_LE(landed.z, from.z - 15.0f + 1e-4f) << "backed off at least 15 for the 7-wide wall";
  // Every sample on the eased flight from the start to where it landed.
  for (const auto& [at, p] : samples) {
    SCOPED_TRACE(std::to_string(at) + " s");
    const float k = outCubic(at / 3.0f);
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, from.y + (landed.y - from.y) * k, 2e-3f);
    EXPECT_NEAR(p.z, from.z + (landed.z - from.z) * k, 2e-3f);
  }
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

// ---- framing every screen shape ---------------------------------------------------------------

namespace {

struct ScreenShape {
  int width, height;
};
struct WallShape {
  int rows, columns;  // as the wall folders name them: Walls/<rows>x<columns>
};
struct BandCase {
  const char* name;
  game::FreeBand band;
};

// Bands like the screens' own (menu: logo above, prompt below; play: the level badge above,
// the hint below), typed here so the framing is judged on its own.
const BandCase menuBand{"menu", {0.22f, 0.63f, 0.03f}};
const BandCase playBand{"play", {0.21f, 0.90f, 0.03f}};

using FramingCase = std::tuple<ScreenShape, WallShape, BandCase, bool>;

// A camera with the game's lens on a pivot, as the gameplay scene hangs it.
class CameraRig : public ::testing::Test {
 protected:
  CameraRig() {
    rt.addSystem(std::make_unique<engine::TweenSystem>());
    pivotObject = engine::GameObject::create("pivot");
    camObject = engine::GameObject::create("cam");
    camObject->transform().setParent(&pivotObject->transform(), false);
    camObject->transform().setLocalPosition({0.0f, 1.2f, -41.0f});
    lens = camObject->addComponent<engine::Camera>();
    lens->fieldOfView = 16.0f;
    cam = camObject;
    pivot = pivotObject;
  }
  // The wall's corners on the screen, in pixels.
  std::vector<glm::vec3> corners(WallShape wall, float offset) const {
    const float w = static_cast<float>(wall.columns) * 0.5f, h = static_cast<float>(wall.rows) * 0.5f;
    std::vector<glm::vec3> out;
    for (const float x : {-w, w})
      for (const float y : {-h, h}) out.push_back(lens->worldToScreenPoint({x, y, -offset}));
    return out;
  }
  engine::Runtime rt;
  engine::GameObject* pivotObject;
  engine::GameObject* camObject;
  engine::Camera* lens;
  engine::Ref<engine::GameObject> cam, pivot;
  CameraFraming framing{cam, pivot};
};

class FramingOnEveryScreen : public CameraRig, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(FramingOnEveryScreen, TheWholeWallIsInTheFreeBandAndNoFartherThanNeeded) {
  const auto& [screen, wall, band, firstWall] = GetParam();
  engine::Screen::setSize(screen.width, screen.height);
  const float offset = 3.5f;  // a house 7 deep
  framing.setBand(band.band, 0.0f);
  framing.scaleCamera({wall.columns, wall.rows}, 1, false, firstWall, offset);
  framing.update(0.0f);

  const float W = static_cast<float>(screen.width), H = static_cast<float>(screen.height);
  const float bottom = band.band.bottom * H, top = band.band.top * H;
  const float left = band.band.side * W, right = W - left;
  glm::vec2 lo{1e9f}, hi{-1e9f};
  for (const glm::vec3& c : corners(wall, offset)) {
    EXPECT_GT(c.z, 0.0f) << "in front of the camera";
    EXPECT_GE(c.y, bottom - 0.5f) << "a corner below the band";
    EXPECT_LE(c.y, top + 0.5f) << "a corner above the band";
    EXPECT_GE(c.x, left - 0.5f) << "a corner off the left";
    EXPECT_LE(c.x, right + 0.5f) << "a corner off the right";
    lo = glm::min(lo, glm::vec2(c));
    hi = glm::max(hi, glm::vec2(c));
  }
  // The start framing stands back on purpose to show the house; play framing comes as near
  // as the band allows, or to the table's nearest distance.
  const float fill = std::max((hi.x - lo.x) / (right - left), (hi.y - lo.y) / (top - bottom));
  if (!firstWall) {
    EXPECT_GE(fill, 0.5f) << "farther than needed: the wall fills " << fill << " of the band";
  } else {
    EXPECT_GE(fill, 0.3f) << "the start framing fills " << fill << " of the band";
  }
  // Never nearer than the table, on a screen as narrow as the 9:16 portrait or narrower; a
  // wider one may come in as far as it sees the same width.
  const float aspect = W / H;
  const float nearest =
      CameraFraming::cameraDistance({wall.columns, wall.rows}, firstWall) * std::min(1.0f, (9.0f / 16.0f) / aspect);
  EXPECT_LE(camObject->transform().localPosition().z, nearest + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FramingOnEveryScreen,
                         ::testing::Combine(::testing::Values(ScreenShape{444, 960}, ScreenShape{540, 960},
                                                              ScreenShape{768, 1024}, ScreenShape{1280, 720}),
                                            ::testing::Values(WallShape{4, 4}, WallShape{4, 10}, WallShape{12, 7},
                                                              WallShape{12, 10}),
                                            ::testing::Values(menuBand, playBand), ::testing::Bool()),
                         [](const auto& test) {
                           const ScreenShape s = std::get<0>(test.param);
                           const WallShape w = std::get<1>(test.param);
                           return std::to_string(s.width) + "x" + std::to_string(s.height) + "_wall" +
                                  std::to_string(w.rows) + "x" + std::to_string(w.columns) + "_" +
                                  std::get<2>(test.param).name + (std::get<3>(test.param) ? "_start" : "_play");
                         });

TEST_F(CameraRig, AWindowResizedReframesTheWallAtOnce) {
  engine::Screen::setSize(540, 960);
  framing.setBand(playBand.band, 0.0f);
  framing.scaleCamera({10, 4}, 1, false, false, 3.5f);
  framing.update(0.0f);
  const float before = camObject->transform().localPosition().z;
  engine::Screen::setSize(444, 960);  // narrower: the wide wall needs the camera farther back
  framing.update(0.0f);
  EXPECT_LT(camObject->transform().localPosition().z, before - 1.0f);
  for (const glm::vec3& c : corners({4, 10}, 3.5f)) {
    EXPECT_GE(c.x, 444 * 0.03f - 0.5f);
    EXPECT_LE(c.x, 444 * 0.97f + 0.5f);
  }
}

TEST_F(CameraRig, TheBandMovesOverItsTimeAndTheShotFollows) {
  engine::Screen::setSize(540, 960);
  framing.setBand(menuBand.band, 0.0f);
  framing.scaleCamera({4, 4}, 1, false, false, 2.5f);
  framing.update(0.0f);
  const float menuShift = lens->lensShift.y;
  framing.setBand(playBand.band, 0.65f);
  framing.update(0.3f);
  const float midway = lens->lensShift.y;
  framing.update(0.4f);
  const float arrived = lens->lensShift.y;
  // The play band's centre lies higher: the shot rises, not at once.
  EXPECT_GT(arrived, menuShift + 0.1f);
  EXPECT_GT(midway, menuShift + 0.01f);
  EXPECT_LT(midway, arrived - 0.01f);
  framing.update(1.0f);
  EXPECT_FLOAT_EQ(lens->lensShift.y, arrived) << "settled";
}

struct HouseCase {
  glm::vec3 size;  // width, height, depth
};

class CelebrationOnEveryScreen : public CameraRig,
                                 public ::testing::WithParamInterface<std::tuple<ScreenShape, HouseCase>> {};

TEST_P(CelebrationOnEveryScreen, TheWholeHouseStaysInTheBandThroughTheSpin) {
  const auto& [screen, house] = GetParam();
  engine::Screen::setSize(screen.width, screen.height);
  const game::FreeBand band{0.26f, 0.67f, 0.03f};  // the ribbon above, the next button below
  framing.setHouseSize(house.size);
  // A small wall framed last adds nothing to the flight: the house's own fit decides.
  framing.scaleCamera({4, 4}, 1, false, false, house.size.z * 0.5f);
  framing.setBand(band, 0.75f);
  framing.celebrate();
  // Past the swing and the band's move: the spin turns the house.
  for (int i = 0; i < 200; ++i) {
    rt.step();
    framing.lookAt(pivotObject->transform().position());
    framing.update(engine::Time::deltaTime());
  }
  const float W = static_cast<float>(screen.width), H = static_cast<float>(screen.height);
  const float left = band.side * W, right = W - left;
  float largest = 0.0f;
  for (int turn = 0; turn < 8; ++turn) {
    pivotObject->transform().setLocalEulerAngles({0, 45.0f * static_cast<float>(turn), 0});
    framing.lookAt(pivotObject->transform().position());
    framing.update(0.0f);
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (const float x : {-0.5f, 0.5f})
      for (const float y : {-0.5f, 0.5f})
        for (const float z : {-0.5f, 0.5f}) {
          // The house stands still; the pivot carries the camera round it.
          const glm::vec3 s = lens->worldToScreenPoint(glm::vec3(x, y, z) * house.size);
          EXPECT_GE(s.y, band.bottom * H - 0.5f) << "below the band at " << 45 * turn << " degrees";
          EXPECT_LE(s.y, band.top * H + 0.5f) << "above the band at " << 45 * turn << " degrees";
          EXPECT_GE(s.x, left - 0.5f) << "off the left at " << 45 * turn << " degrees";
          EXPECT_LE(s.x, right + 0.5f) << "off the right at " << 45 * turn << " degrees";
          lo = glm::min(lo, glm::vec2(s));
          hi = glm::max(hi, glm::vec2(s));
        }
    largest = std::max({largest, (hi.y - lo.y) / ((band.top - band.bottom) * H), (hi.x - lo.x) / (right - left)});
  }
  EXPECT_GE(largest, 0.5f) << "the house is smaller than it needs to be";
}

INSTANTIATE_TEST_SUITE_P(Shapes, CelebrationOnEveryScreen,
                         ::testing::Combine(::testing::Values(ScreenShape{444, 960}, ScreenShape{540, 960},
                                                              ScreenShape{768, 1024}, ScreenShape{1280, 720}),
                                            ::testing::Values(HouseCase{{4, 4, 5}}, HouseCase{{10, 4, 9}},
                                                              HouseCase{{7, 12, 7}}, HouseCase{{10, 12, 10}})),
                         [](const auto& test) {
                           const ScreenShape s = std::get<0>(test.param);
                           const glm::vec3 h = std::get<1>(test.param).size;
                           return std::to_string(s.width) + "x" + std::to_string(s.height) + "_house" +
                                  std::to_string(int(h.x)) + "x" + std::to_string(int(h.y)) + "x" +
                                  std::to_string(int(h.z));
                         });

}  // namespace
