// The main loop in a window draws a frame only when its picture changed: a still screen is
// drawn once and then costs no drawing, while the frames go on running (components, tweens,
// timers) on the wall clock. What moves is drawn as it moves; a slow animation at the rate it
// asked for; a label set by a component in its update is drawn too.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "../ui/UiTestScene.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/OffscreenGl.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

using namespace engine;

namespace {

// Runs its function once per frame, from the components' update.
class EveryFrame final : public Component {
 public:
  std::function<void()> run;

 protected:
  void update() override {
    if (run) run();
  }
};

class DrawOnChange : public ::testing::Test {
 protected:
  void SetUp() override {
    window = rendertest::offscreenFrame();
    if (!window) GTEST_SKIP() << rendertest::noGlContext;
    rt.addSystem(std::make_unique<TweenSystem>());
    rt.addSystem(RenderSystem::create(window));
    rt.addSystem(UiSystem::gl());
    Time::setTargetFrameRate(60);

    GameObject* cam = GameObject::create("Camera");
    cam->transform().setLocalPosition({0.0f, 0.0f, -6.0f});
    cam->addComponent<Camera>();
    cube = GameObject::create("Cube");
    cube->addComponent<MeshRenderer>();
    GameObject* canvas = uitest::makeCanvas();
    panel = uitest::addImage(uitest::makeChild(canvas, "Panel", {0.0f, 0.0f}, {60.0f, 60.0f}));
    label = uitest::makeChild(canvas, "Label", {0.0f, 80.0f}, {120.0f, 40.0f})->addComponent<Text>();
    label->text = "1";
    clock = GameObject::create("Clock")->addComponent<EveryFrame>();
  }

  // Runs the main loop (measured steps, drawing only changed frames) until `seconds` of game
  // time have passed, calling `script` with the game time in every frame; the wall time taken.
  double run(double seconds, std::function<void(double)> script = {}) {
    clock->run = [this, seconds, script] {
      if (script) script(Time::time());
      if (Time::time() >= seconds) rt.requestQuit();
    };
    const auto started = std::chrono::steady_clock::now();
    rt.run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }

  static RuntimeOptions windowed() {
    RuntimeOptions o;
    o.headless = false;
    o.fixedStep = 0.0;  // the measured step, as a player's window runs
    return o;
  }

  Runtime rt{windowed()};
  Window* window = nullptr;
  GameObject* cube = nullptr;
  Image* panel = nullptr;
  Text* label = nullptr;
  EveryFrame* clock = nullptr;
};

TEST_F(DrawOnChange, AStillScreenIsDrawnOnceWhileItsFramesAndTimersKeepTheWallClock) {
  const double wall = run(0.5);
  EXPECT_EQ(rt.framesDrawn(), 1) << "the still picture was drawn again";
  // Half a second of game time took half a second: the frames ran at their rate, undrawn.
  EXPECT_GE(wall, 0.45);
  EXPECT_LT(wall, 0.8);
  // At 60 a second, some 30 frames (fewer on a busy machine): the update ran in each.
  EXPECT_GE(Time::frameCount(), 12) << "the frames stopped while nothing was drawn";
  EXPECT_LE(Time::frameCount(), 0.8 * 60 + 2) << "frames ran faster than the frame rate";
}

TEST_F(DrawOnChange, WhatMovesIsDrawnAsItMovesAndASlowAnimationAtItsOwnRate) {
  // 0.1 s still; a move from 0.1 s to 0.4 s; still to 0.6 s; a slow pulse from 0.6 s to 1.1 s;
  // at 1.3 s a label set by a component; still to 1.5 s.
  long drawnAt[6] = {}, framesAt[6] = {};
  const double marks[6] = {0.1, 0.6, 0.6, 1.1, 1.3, 1.5};
  int next = 0;
  bool moved = false, pulsed = false;
  float lastX = 0.0f;
  long framesThatMoved = 0;  // between the first two marks
  run(1.5, [&](double t) {
    // The tween moved the cube in the last frame's advance, after this update.
    const float x = cube->transform().localPosition().x;
    if (next == 1 && x != lastX) ++framesThatMoved;
    lastX = x;
    while (next < 6 && t >= marks[next]) {
      drawnAt[next] = rt.framesDrawn();
      framesAt[next] = Time::frameCount();
      ++next;
    }
    if (!moved && t >= 0.1) {
      moved = true;
      // An ordinary animation: every frame of it is drawn.
      Tween::localMoveX(cube->transform(), 1.0f, 0.3f);
    }
    if (!pulsed && t >= 0.6) {
      pulsed = true;
      // A slow one asks for ten pictures a second: over half a second, about five.
      Tween::scale(panel->transform(), 0.5f, 0.5f).setDrawRate(10.0f);
    }
    if (t >= 1.3) label->text = "2";
  });
  ASSERT_EQ(next, 6) << "the run ended early";
  EXPECT_EQ(drawnAt[0], 1) << "the still start was drawn again";
  // Every frame that moved the cube was drawn, and no other.
  const long moving = drawnAt[1] - drawnAt[0], ran = framesAt[1] - framesAt[0];
  EXPECT_GE(framesThatMoved, 5) << "of " << ran << " frames";
  EXPECT_NEAR(moving, framesThatMoved, 1) << "of " << ran << " frames";
  EXPECT_LT(moving, ran) << "the still frames after the move were drawn too";
  const long slow = drawnAt[3] - drawnAt[2];
  EXPECT_GE(slow, 4);
  EXPECT_LE(slow, 7) << "of " << framesAt[3] - framesAt[2] << " frames";
  EXPECT_LE(drawnAt[4] - drawnAt[3], 1) << "the pulse's end was drawn, and nothing after it";
  EXPECT_EQ(rt.framesDrawn() - drawnAt[4], 1) << "the label's new text was drawn once";
}

}  // namespace
