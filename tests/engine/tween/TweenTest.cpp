// Single tweens: start values, the transform helpers, rotations, loops, control and the
// lifetime of targets.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Ease.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using tweentest::angleBetween;
using tweentest::Meter;

// GoogleTest builds a fresh fixture for each test, so `now` starts at 0 and the new TweenSystem
// restores the default ease that an earlier test may have changed.
class TweenTest : public tweentest::TweenFixture {};

TEST_F(TweenTest, ReadsItsStartValueWhenItStartsNotWhenBuilt) {
  transform.setLocalPosition({1, 2, 3});
  Tween t = Tween::localMoveX(transform, 10.0f, 1.0f).setEase(Ease::Linear);
  transform.setLocalPosition({4, 2, 3});  // moved between building and the first update
  EXPECT_TRUE(t.isPlaying());
  const double at = step();
  // After one 60 Hz frame x is 4 + 6/60 = 4.1. A start value captured at build time would give 1 +
  // 9/60 = 1.15 instead.
  EXPECT_NEAR(transform.localPosition().x, 4.0 + 6.0 * at, 1e-5);
  EXPECT_FLOAT_EQ(transform.localPosition().y, 2.0f);
  EXPECT_FLOAT_EQ(transform.localPosition().z, 3.0f);
}

TEST_F(TweenTest, UsesTheConfiguredDefaultEaseWhichANewTweenSystemRestores) {
  EXPECT_EQ(Tween::defaultEase(), Ease::OutQuad);
  float quad = 0.0f;
  // The returned handle is dropped at once and the tween still runs, so a handle does not own its
  // tween.
  Tween::value(0.0f, 1.0f, 1.0f, [&](float v) { quad = v; });
  // The default ease is taken when a tween is built, so this change leaves the first tween on
  // OutQuad. After 30 frames that one is near 0.75 while the linear one is near 0.5.
  Tween::setDefaultEase(Ease::Linear);
  float linear = 0.0f;
  Tween::value(0.0f, 1.0f, 1.0f, [&](float v) { linear = v; });
  steps(30);
  EXPECT_NEAR(quad, engine::evaluateEase(Ease::OutQuad, static_cast<float>(now), 1.0f), 1e-6);
  EXPECT_NEAR(linear, now, 1e-6);

  engine::TweenSystem fresh;  // a new game or test run starts with the default again
  EXPECT_EQ(Tween::defaultEase(), Ease::OutQuad);
  // Both tweens last 1 s and are only halfway, so a count of zero shows that building the system
  // also drops tweens that are still running.
  EXPECT_EQ(engine::TweenManager::get().activeCount(), 0u);
}

TEST_F(TweenTest, TransformHelpersDriveOnlyTheirOwnComponent) {
  struct Case {
    const char* name;
    std::function<Tween(engine::Transform&)> build;
    std::function<glm::vec3(engine::Transform&)> read;
    glm::vec3 expected;
  };
  // The start components differ from one another and from the targets, so a helper that writes a
  // second axis, or the wrong one, misses the expected vector.
  const glm::vec3 p0(1, 2, 3);
  const glm::vec3 s0(2, 3, 4);
  // `expected` is the whole vector after the tween, with the untouched axes at their start values.
  // The relative case adds -5 to the start z of 3 and ends at -2, where an absolute move would end
  // at -5.
  const std::vector<Case> cases = {
      {"localMove",
       [](auto& t) {
         return Tween::localMove(t, {7, 8, 9}, 0.5f);
       },
       [](auto& t) { return t.localPosition(); },
       {7, 8, 9}},
      {"localMoveX",
       [](auto& t) { return Tween::localMoveX(t, 7, 0.5f); },
       [](auto& t) { return t.localPosition(); },
       {7, 2, 3}},
      {"localMoveY",
       [](auto& t) { return Tween::localMoveY(t, 7, 0.5f); },
       [](auto& t) { return t.localPosition(); },
       {1, 7, 3}},
      {"localMoveZ",
       [](auto& t) { return Tween::localMoveZ(t, 7, 0.5f); },
       [](auto& t) { return t.localPosition(); },
       {1, 2, 7}},
      {"scale", [](auto& t) { return Tween::scale(t, 1.0f, 0.5f); }, [](auto& t) { return t.localScale(); }, {1, 1, 1}},
      {"scaleX", [](auto& t) { return Tween::scaleX(t, 0, 0.5f); }, [](auto& t) { return t.localScale(); }, {0, 3, 4}},
      {"scaleY", [](auto& t) { return Tween::scaleY(t, 0, 0.5f); }, [](auto& t) { return t.localScale(); }, {2, 0, 4}},
      {"scaleZ", [](auto& t) { return Tween::scaleZ(t, 0, 0.5f); }, [](auto& t) { return t.localScale(); }, {2, 3, 0}},
      {"relative localMoveZ",
       [](auto& t) { return Tween::localMoveZ(t, -5, 0.5f).setRelative(); },
       [](auto& t) { return t.localPosition(); },
       {1, 2, -2}},
  };
  for (const Case& c : cases) {
    // The cases share one transform, so position and scale go back to the start before the next
    // tween is built.
    transform.setLocalPosition(p0);
    transform.setLocalScale(s0);
    Tween t = c.build(transform);
    // 15 frames are 0.25 s, half of the 0.5 s duration. The 20 that follow bring it to about 0.58
    // s, past the end, where the handle must turn inactive.
    steps(15);
    EXPECT_TRUE(t.isPlaying()) << c.name;
    steps(20);
    EXPECT_FALSE(t.isActive()) << c.name;
    const glm::vec3 v = c.read(transform);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5) << c.name;
    EXPECT_NEAR(v.y, c.expected.y, 1e-5) << c.name;
    EXPECT_NEAR(v.z, c.expected.z, 1e-5) << c.name;
  }
}

TEST_F(TweenTest, GetterSetterTweensDriveEveryValueTypeComponentByComponent) {
  // The meter is just the target that the tweens are tied to. The first two setters write to local
  // variables, so a target need not hold the value being driven.
  auto* meter = object->addComponent<Meter>();
  glm::vec2 anchored(200, 40);
  glm::vec3 offset(1, 2, 3);
  meter->colour = glm::vec4(0.2f, 0.4f, 0.6f, 0.8f);
  Tween::to(
      meter, [&] { return anchored; }, [&](glm::vec2 v) { anchored = v; }, glm::vec2(-80, 10), 1.0f)
      .setEase(Ease::Linear);
  Tween::to(
      meter, [&] { return offset; }, [&](glm::vec3 v) { offset = v; }, glm::vec3(3, 2, -1), 1.0f)
      .setEase(Ease::Linear);
  Tween::to(
      meter, [meter] { return meter->colour; }, [meter](glm::vec4 c) { meter->colour = c; }, glm::vec4(1.0f), 1.0f)
      .setEase(Ease::Linear);
  glm::vec3 given(0.0f);
  Tween::value(glm::vec3(0, 10, 20), glm::vec3(10, 10, 0), 1.0f, [&](glm::vec3 v) { given = v; }).setEase(Ease::Linear);
  runFor(0.5);
  // With linear ease and a duration of 1 s the elapsed time is also the progress. Using `now`
  // rather than 0.5 stays exact wherever the last frame lands. At k = 0.5 `anchored` is (200 -
  // 140, 40 - 15) = (60, 25).
  const float k = static_cast<float>(now);
  // Shorter vectors are padded with zeros to four components so that one comparison serves each
  // type. A single component off by 1e-4 or more fails it.
  auto near = [](glm::vec4 a, glm::vec4 b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(1e-4f))); };
  EXPECT_TRUE(near({anchored, 0, 0}, {200 - 280 * k, 40 - 30 * k, 0, 0}));
  EXPECT_TRUE(near({offset, 0}, {1 + 2 * k, 2, 3 - 4 * k, 0}));
  EXPECT_TRUE(near(meter->colour, {0.2f + 0.8f * k, 0.4f + 0.6f * k, 0.6f + 0.4f * k, 0.8f + 0.2f * k}));
  EXPECT_TRUE(near({given, 0}, {10 * k, 10, 20 - 20 * k, 0}));
}

TEST_F(TweenTest, RotateByPassesFullTurnsOntoTheRotationItStartsFrom) {
  // A tilted pivot turned by -390 degrees about the vertical axis: the tilt stays, and at
  // every frame the heading is the start heading plus the eased share of -390.
  const glm::vec3 startEuler(10, 30, 0);
  transform.setLocalEulerAngles(startEuler);
  Tween::localRotateBy(transform, {0, -390, 0}, 2.6f).setEase(Ease::InOutSine);
  double worst = 0.0;
  // The loop goes 0.1 s past the 2.6 s duration. Clamping the time in the expected value to 2.6
  // then also checks that the rotation rests at its end.
  while (now < 2.7) {
    step();
    const double e = engine::evaluateEase(Ease::InOutSine, static_cast<float>(std::min(now, 2.6)), 2.6f);
    const glm::quat expected = engine::eulerToQuat({10, 30 - 390 * e, 0});
    // The end pose alone cannot tell a turn of -390 from one of -30, so the largest error over the
    // frames is kept. A tween taking the short way would drift far from the expected heading on
    // the way.
    worst = std::max(worst, angleBetween(transform.localRotation(), expected));
  }
  EXPECT_LT(worst, 0.05);
  // 390 degrees past 30 is 30 degrees short of where it started.
  EXPECT_LT(angleBetween(transform.localRotation(), engine::eulerToQuat({10, 0, 0})), 0.05);
}

TEST_F(TweenTest, RotateByIsAddedWhenItStartsNotWhenBuilt) {
  Tween::localRotateBy(transform, {0, 0, -90}, 0.5f).setDelay(0.5f);
  transform.setLocalEulerAngles({0, 0, 45});  // before the delay is over
  // 1.1 s covers the delay of 0.5 s, the turn of 0.5 s and a margin. The turn starts from 45, so
  // it ends at 45 - 90 = -45; a rotation read at build time would miss the 45.
  runFor(1.1);
  EXPECT_LT(angleBetween(transform.localRotation(), engine::eulerToQuat({0, 0, -45})), 0.05);
}

TEST_F(TweenTest, RotateToTakesTheShortWayRound) {
  transform.setLocalEulerAngles({0, -90, 0});
  Tween::localRotate(transform, glm::vec3(0, 180, 0), 1.0f).setEase(Ease::Linear);
  runFor(0.5);
  // From -90 to 180 the short way is through -135, not through 45.
  EXPECT_LT(angleBetween(transform.localRotation(), engine::eulerToQuat({0, -90 - 90 * now, 0})), 0.05);
  runFor(0.6);
  EXPECT_LT(angleBetween(transform.localRotation(), engine::eulerToQuat({0, 180, 0})), 0.05);
}

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
  struct Case {
    int loops;
    LoopType type;
    float end;            // after all repetitions
    float atTwoAndAHalf;  // 2.5 s in (the third repetition, halfway)
    int steps;            // onStepComplete calls
  };
  // Restart ends at 10 whatever the count. Yoyo runs back on even repetitions, so it ends at 0
  // after 2 or 4 and at 10 after 3. Incremental adds 10 per repetition: 20 + 5 = 25 halfway
  // through the third, 30 at the end.
  const std::vector<Case> cases = {
      {3, LoopType::Restart, 10, 5, 3}, {2, LoopType::Yoyo, 0, 0, 2},          {3, LoopType::Yoyo, 10, 5, 3},
      {4, LoopType::Yoyo, 0, 5, 4},     {3, LoopType::Incremental, 30, 25, 3},
  };
  for (const Case& c : cases) {
    float v = -1.0f;
    int stepsDone = 0;
    bool completed = false;
    // The callbacks hold references to locals of this loop pass, so the tween must be over before
    // the pass ends. The run to 0.1 s past the last repetition sees to that.
    Tween::value(0.0f, 10.0f, 1.0f, [&](float x) { v = x; })
        .setEase(Ease::Linear)
        .setLoops(c.loops, c.type)
        .onStepComplete([&] { ++stepsDone; })
        .onComplete([&] { completed = true; });
    // This resets the fixture's clock for the case, so the times below count from this tween's
    // start.
    now = 0.0;
    runFor(2.5);
    // Two repetitions are already over at 2.5 s, so there is no third one to look at and that
    // case's midway value is not compared.
    if (c.loops >= 3) {
      EXPECT_NEAR(v, c.atTwoAndAHalf, 0.01) << c.loops << " loops, type " << static_cast<int>(c.type);
    }
    // For two loops the argument is -0.4. `runFor` then has its end behind `now` and steps no
    // frame.
    runFor(c.loops + 0.1 - 2.5);
    EXPECT_NEAR(v, c.end, 1e-4) << c.loops << " loops, type " << static_cast<int>(c.type);
    // The last repetition counts as a step too, so three loops give three calls.
    EXPECT_EQ(stepsDone, c.steps);
    EXPECT_TRUE(completed);
  }
}

TEST_F(TweenTest, EndlessIncrementalSpinContinuesFromWhereTheLastTurnEnded) {
  // The completion spin: -360 degrees every 15 s, linear, endless, from a heading of 37.
  transform.setLocalEulerAngles({0, 37, 0});
  Tween spin = Tween::localRotateBy(transform, {0, -360, 0}, 15.0f)
                   .setEase(Ease::Linear)
                   .setLoops(-1, LoopType::Incremental)
                   .setId(22355);
  glm::quat previous = transform.localRotation();
  double largestStep = 0.0;
  // Starts far above a possible angle so that the first frame replaces it.
  double smallestStep = 1e9;
  // The checks fall on the first turn's end, halfway through the second turn and on the second
  // turn's end.
  for (const double check : {15.0, 22.5, 30.0}) {
    while (now < check - 1e-9) {
      step();
      // This angle has no sign, so it shows an even speed but not the direction. The heading check
      // after the loop covers that: 360 degrees in 15 s is 24 per second, falling from 37.
      const double stepAngle = angleBetween(previous, transform.localRotation());
      largestStep = std::max(largestStep, stepAngle);
      smallestStep = std::min(smallestStep, stepAngle);
      previous = transform.localRotation();
    }
    EXPECT_LT(angleBetween(transform.localRotation(), engine::eulerToQuat({0, 37 - 24 * now, 0})), 0.05) << check;
  }
  // No jump back at the turn boundaries: every frame turns by the same 0.4 degrees.
  EXPECT_NEAR(largestStep, 0.4, 0.05);
  EXPECT_NEAR(smallestStep, 0.4, 0.05);
  EXPECT_TRUE(Tween::isPlaying(22355));
  EXPECT_TRUE(spin.isPlaying());
}

TEST_F(TweenTest, IncrementalLoopsAddUpWhenTheTurnIsNotAWholeOne) {
  // With -100 per repetition a restart would be back at the start heading every second.
  transform.setLocalEulerAngles({0, 37, 0});
  float angle = 0.0f;
  Tween::localRotateBy(transform, {0, -100, 0}, 1.0f).setEase(Ease::Linear).setLoops(-1, LoopType::Incremental);
  // A plain float runs with the same loop settings. Unlike a rotation it does not wrap, so it
  // shows the full sum: -200 from two finished repetitions and -50 from the third.
  Tween::value(0.0f, -100.0f, 1.0f, [&](float v) { angle = v; })
      .setEase(Ease::Linear)
      .setLoops(-1, LoopType::Incremental);
  runFor(2.5);
  EXPECT_NEAR(angle, -100.0 * now, 1e-3);
  EXPECT_LT(angleBetween(transform.localRotation(), engine::eulerToQuat({0, 37 - 250, 0})), 0.1);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  struct Case {
    bool complete;
    float x;
    bool completed;
  };
  // The -1 in the first case is never compared, because a kill without completing is checked
  // against the position measured at the time of the kill.
  for (const Case c : {Case{false, -1.0f, false}, Case{true, 8.0f, true}}) {
    transform.setLocalPosition({0, 0, 0});
    bool completed = false;
    bool killed = false;
    Tween t = Tween::localMoveX(transform, 8.0f, 1.0f)
                  .setEase(Ease::Linear)
                  .onComplete([&] { completed = true; })
                  .onKill([&] { killed = true; });
    steps(30);
    const float midway = transform.localPosition().x;
    // The checks right after this run without a frame in between, so the callbacks must fire
    // inside `kill` itself. `onKill` is expected in both cases, `onComplete` only when completing.
    t.kill(c.complete);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(completed, c.completed);
    EXPECT_TRUE(killed);
    // A tween still alive would move x by 8 * 5 / 60, about 0.67, in these frames.
    steps(5);
    EXPECT_FLOAT_EQ(transform.localPosition().x, c.complete ? c.x : midway);
  }
}

TEST_F(TweenTest, KillByIdStopsOnlyThatId) {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  Tween::value(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }).setId(22123);
  Tween::value(0.0f, 1.0f, 1.0f, [&](float v) { b = v; }).setId(2221113);
  Tween::value(0.0f, 1.0f, 1.0f, [&](float v) { c = v; }).setId("animation");
  steps(10);
  EXPECT_TRUE(Tween::isPlaying(22123));
  // The return value is the number of tweens killed.
  EXPECT_EQ(Tween::killById(22123), 1);
  EXPECT_FALSE(Tween::isPlaying(22123));
  EXPECT_TRUE(Tween::isPlaying(2221113));
  EXPECT_TRUE(Tween::isPlaying("animation"));
  // The three tweens have the same range, duration and ease, so they are level here. Later, `b`
  // and `c` being greater shows that they went on while `a` stood still.
  const float aStopped = a;
  steps(10);
  EXPECT_FLOAT_EQ(a, aStopped);
  EXPECT_GT(b, aStopped);
  EXPECT_GT(c, aStopped);
  // With the completing flag the tween jumps to its end value at once; no frame is stepped before
  // the check.
  EXPECT_EQ(Tween::killById("animation", true), 1);
  EXPECT_FLOAT_EQ(c, 1.0f);
  EXPECT_EQ(Tween::killById(99874), 0);  // nothing with that id: nothing happens
}

TEST_F(TweenTest, KillTargetFindsTweensByObjectTransformOrComponent) {
  auto* meter = object->addComponent<Meter>();
  engine::GameObject* other = engine::GameObject::create("Other");
  auto build = [&] {
    Tween::scale(transform, 0.0f, 1.0f);
    Tween::to(
        meter, [meter] { return meter->value; }, [meter](float v) { meter->value = v; }, 5.0f, 1.0f);
    Tween::localMoveY(other->transform(), 3.0f, 1.0f);
  };
  build();
  EXPECT_EQ(Tween::killTarget(&transform), 1);  // the transform: its own tween only
  EXPECT_TRUE(Tween::isTweening(meter));
  EXPECT_EQ(Tween::killTarget(meter), 1);
  // What remains is the tween on the other object's transform.
  EXPECT_EQ(engine::TweenManager::get().activeCount(), 1u);
  // Clears that last tween, so the second `build` starts from none and the counts below are not
  // mixed with the first round.
  Tween::killTarget(other);
  build();
  EXPECT_EQ(Tween::killTarget(object), 2);  // the object: its transform's and its components'
  EXPECT_TRUE(Tween::isTweening(&other->transform()));
  EXPECT_TRUE(Tween::isTweening(other));
}

TEST_F(TweenTest, TimeScaleChangesWhilePlaying) {
  float v = 0.0f;
  bool done = false;
  Tween t =
      Tween::value(0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).setEase(Ease::Linear).onComplete([&] { done = true; });
  steps(30);
  EXPECT_NEAR(v, 0.5, 1e-5);
  t.setTimeScale(2.0f);
  // At double speed 14 frames add 28/60, which gives about 0.967 and is not yet the end. The next
  // frame adds the missing 2/60 and completes it.
  steps(14);
  EXPECT_FALSE(done);
  EXPECT_NEAR(v, 0.5 + 28.0 / 60.0, 1e-4);
  step();
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(TweenTest, DelayHoldsTheStartUntilItIsOver) {
  transform.setLocalPosition({0, 0, 0});
  bool started = false;
  Tween::localMoveX(transform, 1.0f, 0.5f).setDelay(0.5f).setEase(Ease::Linear).onStart([&] { started = true; });
  // 29 frames are about 0.483 s, still inside the delay. Two more reach 0.517 s and cross it.
  steps(29);
  EXPECT_FALSE(started);
  transform.setLocalPosition({-1, 0, 0});  // the start is read when the delay is over
  steps(2);
  EXPECT_TRUE(started);
  // Time left over from the frame that ends the delay counts as playing time: about 0.017 s of 0.5
  // s over a distance of 2 gives x near -0.933.
  EXPECT_NEAR(transform.localPosition().x, -1.0 + 2.0 * (now - 0.5) / 0.5 * 1.0, 1e-4);
  runFor(0.5);
  EXPECT_FLOAT_EQ(transform.localPosition().x, 1.0f);
}

TEST_F(TweenTest, PauseHoldsItAndPlayGoesOn) {
  float v = 0.0f;
  Tween t = Tween::value(0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).setEase(Ease::Linear).setId(7);
  steps(15);
  t.pause();
  EXPECT_FALSE(t.isPlaying());
  EXPECT_FALSE(Tween::isPlaying(7));
  const float held = v;
  steps(30);
  EXPECT_FLOAT_EQ(v, held);
  t.play();
  // 15 frames before the pause and 45 after it make the full second. The 30 paused frames must not
  // count, or the value would not have held.
  steps(45);
  EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(TweenTest, DiesWithItsTargetWithoutTouchingIt) {
  // The setters write into the destroyed objects; under AddressSanitizer a single late call
  // is a use after free.
  auto* meter = object->addComponent<Meter>();
  engine::GameObject* painter = engine::GameObject::create("Painter2");
  int calls = 0;
  bool completed = false;
  // The getter and setter capture a raw pointer that does not keep the meter alive. The tween has
  // to notice that its target is gone before it calls them.
  Tween onComponent = Tween::to(
                          meter, [meter] { return meter->colour; },
                          [meter, &calls](glm::vec4 c) {
                            meter->colour = c;
                            ++calls;
                          },
                          glm::vec4(0.0f), 1.0f)
                          .onComplete([&] { completed = true; });
  Tween onTransform = Tween::scale(painter->transform(), 3.0f, 1.0f).onComplete([&] { completed = true; });
  engine::Ref<Meter> ref(meter);
  // The target is passed as a `Ref` here, while the lambdas still use the raw pointer, so this
  // form needs the same protection.
  Tween onRef = Tween::to(
      ref, [meter] { return meter->value; }, [meter](float v) { meter->value = v; }, 1.0f, 1.0f);
  steps(10);
  const int callsBefore = calls;
  engine::destroy(meter);
  engine::destroy(painter);
  // 60 more frames would carry the tweens past their 1 s duration, so `completed` staying false
  // shows that they ended without completing.
  steps(60);
  EXPECT_FALSE(onComponent.isActive());
  EXPECT_FALSE(onTransform.isActive());
  EXPECT_FALSE(onRef.isActive());
  EXPECT_LE(calls, callsBefore + 1);  // at most the frame in which destroy was called
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine::TweenManager::get().activeCount(), 0u);
}

TEST_F(TweenTest, ATweenBuiltOnADestroyedTargetNeverPlays) {
  engine::LogCapture log;
  engine::Ref<Meter> gone;
  {
    auto* meter = object->addComponent<Meter>();
    gone = meter;
    engine::destroy(meter);
    // The frame lets the destruction take effect; the assertion below confirms that the reference
    // is dead before the tween is built on it.
    step();
  }
  ASSERT_FALSE(gone.alive());
  int calls = 0;
  Tween t = Tween::to(
      gone, [] { return 0.0f; }, [&](float) { ++calls; }, 1.0f, 0.5f);
  // 40 frames are about 0.67 s, longer than the 0.5 s duration, so a tween that played would have
  // called the setter by then.
  steps(40);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(t.isActive());
  EXPECT_TRUE(log.contains("tween: a tween was built on a target that is already destroyed"));
}

TEST_F(TweenTest, CallbacksMayBuildAndKillTweensIncludingTheirOwn) {
  // onUpdate kills its own tween; onComplete builds enough tweens to need new pool storage.
  int updates = 0;
  // Declared before the tween is built because the callback captures the handle by reference and
  // needs it to name its own tween.
  Tween self;
  self = Tween::value(0.0f, 1.0f, 1.0f, [](float) {}).onUpdate([&] {
    // The running function belongs to the tween it kills, so it must not be destroyed until it has
    // returned. Six frames are stepped below, and a count that stays at 3 shows that the updates
    // stopped.
    if (++updates == 3) self.kill();
  });
  // Sized up front, since the setters write by index and the vector must not grow or go away while
  // they run.
  std::vector<float> values(600, 0.0f);
  bool built = false;
  // 0.1 s is six frames, so the call comes in the last of the six frames stepped below.
  Tween::delayedCall(0.1f, [&] {
    for (std::size_t i = 0; i < values.size(); ++i)
      Tween::value(0.0f, 1.0f, 0.2f, [&values, i](float v) { values[i] = v; }).setEase(Ease::Linear);
    built = true;
  });
  // A tween completing itself from inside its own update lands on its end value.
  float completedValue = 0.0f;
  Tween selfComplete;
  selfComplete = Tween::value(0.0f, 4.0f, 1.0f, [&](float v) { completedValue = v; }).onUpdate([&] {
    if (completedValue > 1.0f) selfComplete.complete();
  });
  steps(6);
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(self.isActive());
  EXPECT_TRUE(built);
  // Built during the update: they first move in the next frame.
  EXPECT_EQ(values.front(), 0.0f);
  // 20 frames are about 0.33 s, enough for the 0.2 s tweens to finish.
  steps(20);
  for (float v : values) ASSERT_FLOAT_EQ(v, 1.0f);
  runFor(1.0);
  EXPECT_FLOAT_EQ(completedValue, 4.0f);
  EXPECT_FALSE(selfComplete.isActive());
}

TEST_F(TweenTest, ZeroAndBadDurationsCompleteAtOnceWithALogLine) {
  engine::LogCapture log;
  float a = 0.0f;
  float b = 0.0f;
  Tween::value(0.0f, 2.0f, 0.0f, [&](float v) { a = v; });
  Tween::value(0.0f, 3.0f, -1.0f, [&](float v) { b = v; });
  // One frame is enough for both: a zero or negative duration goes straight to the end value and
  // the tween is removed.
  step();
  EXPECT_FLOAT_EQ(a, 2.0f);
  EXPECT_FLOAT_EQ(b, 3.0f);
  EXPECT_TRUE(log.contains("tween: a tween was given the duration -1"));
  EXPECT_EQ(engine::TweenManager::get().activeCount(), 0u);
}

TEST_F(TweenTest, HandlesOfFinishedTweensStayHarmlessAfterTheirSlotIsReused) {
  // A duration of zero ends this tween in the next frame, which frees its storage for the one
  // built below while `old` still refers to it.
  Tween old = Tween::value(0.0f, 1.0f, 0.0f, [](float) {}).setId(5);
  step();
  ASSERT_FALSE(old.isActive());
  float v = 0.0f;
  Tween fresh = Tween::value(0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).setId(6);
  // Calls through the outdated handle must not reach the new tween. The kill would end it and the
  // time scale of 0 would hold `v` at 0, which the last two checks would show.
  old.kill();
  old.setTimeScale(0.0f);
  old.setId(6);
  EXPECT_EQ(fresh.id(), 6);
  EXPECT_FLOAT_EQ(fresh.timeScale(), 1.0f);
  steps(2);
  EXPECT_TRUE(fresh.isPlaying());
  EXPECT_GT(v, 0.0f);
}

}  // namespace

// With the game's time scale at 0 (a pause) game-time tweens wait; one set to play on real
// time goes on at the frame's unscaled step, and so does one in a paused game's sequence
// after time runs again.
namespace {
TEST_F(TweenTest, AnUnscaledTweenPlaysOnWhileTheTimeScaleIsZero) {
  engine::GameObject* other = engine::GameObject::create("Other");
  Tween game = Tween::localMoveX(transform, 10.0f, 1.0f).setEase(Ease::Linear);
  Tween real = Tween::localMoveX(other->transform(), 10.0f, 1.0f).setEase(Ease::Linear).setUnscaledTime();
  engine::Time::setTimeScale(0.0f);
  // Frames are counted here instead of using `runFor`, which waits for game time to pass and would
  // not return while the time scale is 0.
  steps(30);
  EXPECT_FLOAT_EQ(transform.localPosition().x, 0.0f) << "game time stands still";
  // The tolerance of 0.2 is a little more than one frame of movement, 10/60 or about 0.17.
  EXPECT_NEAR(other->transform().localPosition().x, 5.0f, 0.2f) << "half a second of real time";
  // Game time runs again, and the waiting tween resumes from 0 to reach about 5. The unscaled one
  // has 60 frames behind it by the end and stands at 10.
  engine::Time::setTimeScale(1.0f);
  steps(30);
  EXPECT_NEAR(transform.localPosition().x, 5.0f, 0.2f);
  EXPECT_FLOAT_EQ(other->transform().localPosition().x, 10.0f);
}
}  // namespace
