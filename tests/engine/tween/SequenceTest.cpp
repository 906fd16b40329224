// Sequences: the timelines the game is built from, stepped frame by frame at 60 Hz, and
// their placement, loops and control.

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/tween/Ease.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using tweentest::angleBetween;
using tweentest::Meter;

class SequenceTest : public tweentest::TweenFixture {
 protected:
  long frame() const { return engine::Time::frameCount(); }
};

TEST_F(SequenceTest, PainterSlideOfThreeCellsWithItsPaintTimers) {
  // Three free cells: the slide lasts (3 + 1) x 0.035 s; cell i is painted at i x 0.035 s by
  // a timer of its own, so the painting runs ahead of the painter.
  transform.setLocalPosition({0, 0.5f, 0});
  long slideEnd = 0;
  std::vector<long> painted(3, 0);
  Sequence slide =
      Sequence::create(object).append(Tween::localMove(transform, {3, 0.5f, 0}, 4 * 0.035f)).appendCallback([&] {
        slideEnd = frame();
      });
  for (int i = 0; i < 3; ++i) Tween::delayedCall(object, i * 0.035f, [&painted, i, this] { painted[i] = frame(); });

  for (int f = 1; f <= 12; ++f) {
    step();
    const double t = std::min(now, 0.14);
    const double expected = 3.0 * engine::evaluateEase(Ease::OutQuad, static_cast<float>(t), 0.14f);
    EXPECT_NEAR(transform.localPosition().x, expected, 1e-5) << "frame " << f;
    EXPECT_FLOAT_EQ(transform.localPosition().y, 0.5f);
  }
  // 60 Hz frames end at 0.0167, 0.0333, 0.05, ...: the first frame at or past each moment.
  EXPECT_EQ(painted, (std::vector<long>{1, 3, 5}));
  EXPECT_EQ(slideEnd, 9);  // 0.15 s, the first frame past 0.14 s
  EXPECT_FLOAT_EQ(transform.localPosition().x, 3.0f);
  EXPECT_FALSE(slide.isActive());
}

TEST_F(SequenceTest, PaintTimersFireEvenWhenTheSlideIsStopped) {
  std::vector<int> painted;
  Sequence slide =
      Sequence::create().append(Tween::localMoveX(transform, 3, 0.14f)).appendCallback([&] { painted.push_back(-1); });
  for (int i = 0; i < 3; ++i) Tween::delayedCall(i * 0.035f, [&painted, i] { painted.push_back(i); });
  step();
  slide.kill();
  steps(10);
  EXPECT_EQ(painted, (std::vector<int>{0, 1, 2}));
}

TEST_F(SequenceTest, NextButtonPopsInAtTwoSeconds) {
  // Wait 0.5 + 1 s, scale 0 -> 1 in 0.5 s (out-elastic, amplitude 1, period 0.65), then a
  // callback that starts the button's pulse.
  transform.setLocalScale(glm::vec3(0.0f));
  long poppedIn = 0;
  Sequence::create(object)
      .appendInterval(0.5f + 1.0f)
      .append(Tween::scale(transform, 1.0f, 0.5f).setEase(Ease::OutElastic, 1.0f, 0.65f))
      .appendCallback([&] { poppedIn = frame(); });
  double biggest = 0.0;
  for (int f = 1; f <= 130; ++f) {
    step();
    const float s = transform.localScale().x;
    if (now < 1.5) {
      ASSERT_EQ(s, 0.0f) << "visible at frame " << f;
    } else if (now <= 2.0) {
      const auto into = static_cast<float>(now - 1.5);
      EXPECT_NEAR(s, engine::evaluateEase(Ease::OutElastic, into, 0.5f, 1.0f, 0.65f), 1e-4) << "frame " << f;
      biggest = std::max(biggest, static_cast<double>(s));
    }
  }
  EXPECT_EQ(poppedIn, 120);
  EXPECT_GT(biggest, 1.0);  // it overshoots on the way
  EXPECT_FLOAT_EQ(transform.localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(transform.localScale().z, 1.0f);
}

TEST_F(SequenceTest, DiscTurnsTenTimesAndABitThenSnapsBack) {
  // Rotate by -(45 x 3 + 3600) in 4 s (out-sine), land, wait 2 s, snap to -0.631 degrees.
  const float by = -(45.0f * 3 + 3600.0f);
  long landed = 0;
  long snapped = 0;
  double angleAtLanding = 0.0;
  Sequence::create(object)
      .append(Tween::localRotateBy(transform, {0, 0, by}, 4.0f).setEase(Ease::OutSine))
      .appendCallback([&] {
        landed = frame();
        angleAtLanding = transform.localEulerAngles().z;
      })
      .appendInterval(2.0f)
      .appendCallback([&] {
        snapped = frame();
        transform.setLocalEulerAngles({0, 0, -0.631f});
      });
  double worst = 0.0;
  while (now < 4.0 - 1e-9) {
    step();
    const double e = engine::evaluateEase(Ease::OutSine, static_cast<float>(now), 4.0f);
    worst = std::max(worst, angleBetween(transform.localRotation(), engine::eulerToQuat({0, 0, by * e})));
  }
  EXPECT_LT(worst, 0.05);
  EXPECT_EQ(landed, 240);
  EXPECT_NEAR(angleAtLanding, 225.0, 1e-3);  // -3735 is 135 degrees clockwise of 0
  runFor(2.0);
  EXPECT_EQ(snapped, 360);
  EXPECT_LT(angleBetween(transform.localRotation(), engine::eulerToQuat({0, 0, -0.631f})), 1e-3);
}

TEST_F(SequenceTest, AStepReadsItsStartWhenTheSequenceReachesIt) {
  transform.setLocalPosition({0, 0, 0});
  Sequence::create()
      .append(Tween::localMoveX(transform, 5, 1.0f).setEase(Ease::Linear))
      .appendCallback([&] {
        transform.setLocalPosition({100, 0, 0});
      })
      .append(Tween::localMoveX(transform, 110, 1.0f).setEase(Ease::Linear))
      .append(Tween::localMoveX(transform, 1, 1.0f).setRelative().setEase(Ease::Linear));
  runFor(1.5);
  // The second step starts at 100, where the callback put it, not at 0 or at 5.
  EXPECT_NEAR(transform.localPosition().x, 105.0, 1e-3);
  runFor(1.0);
  EXPECT_NEAR(transform.localPosition().x, 110.5, 1e-3);  // relative: from 110 by +1
  runFor(0.6);
  EXPECT_FLOAT_EQ(transform.localPosition().x, 111.0f);
}

TEST_F(SequenceTest, JoinInsertAndNestedSequencesPlaceTheirSteps) {
  std::vector<std::string> order;
  auto mark = [&](std::string what) { return [&order, what] { order.push_back(what); }; };
  float a = 0.0f;
  float b = 0.0f;
  Sequence inner = Sequence::create().appendInterval(0.25f).appendCallback(mark("inner"));
  Sequence::create()
      .append(Tween::value(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }).setEase(Ease::Linear).onComplete(mark("a")))
      .join(Tween::value(0.0f, 1.0f, 0.5f, [&](float v) { b = v; }).setEase(Ease::Linear).onComplete(mark("b")))
      .insertCallback(0.75f, mark("at 0.75"))
      .insert(0.1f, Tween::delayedCall(0.0f, mark("inserted")))
      .append(inner)
      .appendCallback(mark("end"));
  runFor(0.5);
  EXPECT_NEAR(b, 1.0, 1e-4);  // joined: runs with the first step, from 0
  EXPECT_NEAR(a, 0.5, 1e-4);
  runFor(1.0);
  EXPECT_EQ(order, (std::vector<std::string>{"inserted", "b", "at 0.75", "a", "inner", "end"}));
}

TEST_F(SequenceTest, CallbacksAtOneMomentRunInTheOrderAddedAndOnlyOnce) {
  std::vector<int> order;
  Sequence::create()
      .appendCallback([&] { order.push_back(1); })
      .insertCallback(0.0f, [&] { order.push_back(2); })
      .appendCallback([&] { order.push_back(3); })
      .appendInterval(0.5f);
  // The game paused (no time passes) while the playhead rests on the callbacks' moment.
  engine::Time::setTimeScale(0.0f);
  steps(3);
  engine::Time::setTimeScale(1.0f);
  steps(3);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(SequenceTest, PointerWobbleLoopsAndEndsWhereItStarted) {
  // Two 0.05 s turns by -20 and +20 degrees about z, 39 times: 3.9 s of wobble.
  transform.setLocalEulerAngles({0, 0, 7});
  int repeats = 0;
  bool done = false;
  Sequence wobble = Sequence::create(object)
                        .append(Tween::localRotateBy(transform, {0, 0, -20}, 0.05f))
                        .append(Tween::localRotateBy(transform, {0, 0, 20}, 0.05f))
                        .setLoops(39, LoopType::Restart)
                        .setId("animation")
                        .onStepComplete([&] { ++repeats; })
                        .onComplete([&] { done = true; });
  EXPECT_NEAR(wobble.duration(), 3.9, 1e-6);
  double furthest = 0.0;
  while (now < 3.85) {
    step();
    furthest = std::max(furthest, angleBetween(transform.localRotation(), engine::eulerToQuat({0, 0, 7})));
  }
  EXPECT_TRUE(Tween::isPlaying("animation"));
  EXPECT_NEAR(furthest, 20.0, 1.0);  // never further than one swing away
  runFor(0.1);
  EXPECT_TRUE(done);
  EXPECT_EQ(repeats, 39);
  EXPECT_LT(angleBetween(transform.localRotation(), engine::eulerToQuat({0, 0, 7})), 1e-3);
}

TEST_F(SequenceTest, YoyoAndIncrementalSequencesEndWhereTheyMust) {
  // Two steps of +1 each: relative offsets, or the absolute ends 1 and 2 from 0.
  struct Case {
    int loops;
    LoopType type;
    bool relative;
    float end;
  };
  for (const Case c : {Case{2, LoopType::Yoyo, true, 0}, Case{3, LoopType::Yoyo, true, 2},
                       Case{3, LoopType::Restart, true, 2}, Case{3, LoopType::Incremental, true, 6},
                       Case{3, LoopType::Incremental, false, 6}, Case{3, LoopType::Restart, false, 2}}) {
    transform.setLocalPosition({0, 0, 0});
    Sequence::create()
        .append(Tween::localMoveX(transform, 1, 0.5f).setRelative(c.relative))
        .append(Tween::localMoveX(transform, c.relative ? 1.0f : 2.0f, 0.5f).setRelative(c.relative))
        .setLoops(c.loops, c.type);
    runFor(c.loops + 0.1);
    EXPECT_NEAR(transform.localPosition().x, c.end, 1e-4)
        << c.loops << " loops, type " << static_cast<int>(c.type) << (c.relative ? ", relative" : ", absolute");
  }
}

TEST_F(SequenceTest, EachRestartPutsTheLaterStepsBackToTheirStart) {
  // Grow, then rise: at the start of the second repetition the object is back down at once,
  // not only when the rise plays again.
  transform.setLocalPosition({0, 0, 0});
  transform.setLocalScale(glm::vec3(1.0f));
  Sequence::create()
      .append(Tween::scaleX(transform, 2, 0.5f))
      .append(Tween::localMoveY(transform, 1, 0.5f))
      .setLoops(2, LoopType::Restart);
  runFor(1.1);
  EXPECT_LT(transform.localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(transform.localPosition().y, 0.0f);
}

TEST_F(SequenceTest, YoyoSequenceRunsItsCallbacksBothWays) {
  std::vector<double> times;
  Sequence::create()
      .appendInterval(0.5f)
      .appendCallback([&] { times.push_back(now); })
      .appendInterval(0.5f)
      .setLoops(2, LoopType::Yoyo);
  runFor(2.1);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[0], 0.5, 0.02);
  EXPECT_NEAR(times[1], 1.5, 0.02);
}

TEST_F(SequenceTest, TimeScaleSetMidSequenceSpeedsUpTheRest) {
  // The reward wheel drives its wobble's speed from another tween's updates.
  long fired = 0;
  Sequence s = Sequence::create().appendInterval(1.0f).appendCallback([&] { fired = frame(); });
  steps(30);
  Tween::value(2.0f, 2.0f, 0.1f, [s](float scale) mutable { s.setTimeScale(scale); });
  steps(20);
  // 0.5 s at normal speed, then about 15 frames at double speed.
  EXPECT_NEAR(static_cast<double>(fired), 45.0, 1.0);
}

TEST_F(SequenceTest, KillWithCompletePlaysTheRestInOrderAndWithoutDoesNot) {
  for (const bool complete : {true, false}) {
    transform.setLocalPosition({0, 0, 0});
    std::vector<std::string> order;
    int completions = 0;
    Sequence s = Sequence::create()
                     .append(Tween::localMoveX(transform, 5, 1.0f))
                     .appendCallback([&] { order.push_back("A"); })
                     .append(Tween::localMoveX(transform, 9, 1.0f).onStart([&] { order.push_back("second starts"); }))
                     .appendCallback([&] { order.push_back("B"); })
                     .setId(9998)
                     .onComplete([&] { ++completions; });
    steps(10);
    const float x = transform.localPosition().x;
    EXPECT_EQ(Tween::killById(9998, complete), 1);
    steps(100);
    if (complete) {
      EXPECT_EQ(order, (std::vector<std::string>{"A", "second starts", "B"}));
      EXPECT_FLOAT_EQ(transform.localPosition().x, 9.0f);
      EXPECT_EQ(completions, 1);
    } else {
      EXPECT_TRUE(order.empty());
      EXPECT_FLOAT_EQ(transform.localPosition().x, x);
      EXPECT_EQ(completions, 0);
    }
    EXPECT_FALSE(s.isActive());
  }
}

TEST_F(SequenceTest, ACallbackMayKillOrCompleteItsOwnSequence) {
  struct Case {
    bool complete;
    std::vector<std::string> order;
    float x;
  };
  const std::vector<Case> cases = {
      {false, {"A"}, 1.0f},
      {true, {"A", "B"}, 2.0f},
  };
  for (const Case& c : cases) {
    transform.setLocalPosition({0, 0, 0});
    std::vector<std::string> order;
    Sequence s;
    s = Sequence::create()
            .append(Tween::localMoveX(transform, 1, 0.2f))
            .appendCallback([&] {
              order.push_back("A");
              s.kill(c.complete);
              Tween::value(0.0f, 1.0f, 0.1f, [](float) {});  // building from inside is fine too
            })
            .append(Tween::localMoveX(transform, 2, 0.2f))
            .appendCallback([&] { order.push_back("B"); });
    while (order.empty()) step();
    // In the very frame of the callback: killed, or already at its end with B done.
    EXPECT_EQ(order, c.order);
    EXPECT_FLOAT_EQ(transform.localPosition().x, c.x);
    EXPECT_FALSE(s.isActive());
    runFor(0.5);
    EXPECT_EQ(order, c.order);
  }
}

TEST_F(SequenceTest, DiesWhenTheTargetOfATweenInsideItIsDestroyed) {
  auto* meter = object->addComponent<Meter>();
  engine::GameObject* button = engine::GameObject::create("Button");
  bool popped = false;
  int writes = 0;
  Sequence s = Sequence::create()
                   .append(Tween::to(
                       meter, [meter] { return meter->value; },
                       [meter, &writes](float v) {
                         meter->value = v;
                         ++writes;
                       },
                       1.0f, 0.5f))
                   .append(Tween::scale(button->transform(), 1.0f, 0.5f))
                   .appendCallback([&] { popped = true; });
  steps(5);
  engine::destroy(button);  // the second step's target, not yet reached
  steps(60);
  EXPECT_FALSE(s.isActive());
  EXPECT_FALSE(popped);
  EXPECT_LE(writes, 6);
}

TEST_F(SequenceTest, ACallbackStartsTheEndlessSpinAfterTheSwing) {
  // The level completion: swing by -390 after 0.1 s, and 2.5 s in a callback starts the
  // endless spin 22355, which reads the pivot's rotation when it first moves.
  transform.setLocalEulerAngles({0, 0, 0});
  Sequence::create(object).appendInterval(0.1f).append(
      Tween::localRotateBy(transform, {0, -390, 0}, 2.6f).setEase(Ease::InOutSine));
  Sequence::create(object).appendInterval(2.5f).appendCallback([this] {
    Tween::localRotateBy(transform, {0, -360, 0}, 15.0f)
        .setEase(Ease::Linear)
        .setLoops(-1, LoopType::Incremental)
        .setId(22355);
  });
  steps(149);  // 2.483 s
  EXPECT_FALSE(Tween::isPlaying(22355));
  step();  // 2.5 s: built now, it first turns in the next frame
  EXPECT_TRUE(Tween::isPlaying(22355));
  runFor(5.0);
  EXPECT_TRUE(Tween::isPlaying(22355));
  EXPECT_EQ(Tween::killById(22355), 1);
  EXPECT_FALSE(Tween::isPlaying(22355));
}

TEST_F(SequenceTest, RefusesStepsItCannotPlayWithALogLine) {
  engine::LogCapture log;
  int calls = 0;
  Sequence started = Sequence::create().appendInterval(1.0f);
  step();
  started.appendCallback([&] { ++calls; });
  EXPECT_TRUE(log.contains("tween: cannot add a callback to a sequence that has already started playing"));

  Tween playing = Tween::value(0.0f, 1.0f, 1.0f, [](float) {});
  step();
  Sequence::create().append(playing);
  EXPECT_TRUE(log.contains("tween: cannot add a tween that has already started playing to a sequence"));

  Sequence twice = Sequence::create();
  Tween t = Tween::value(0.0f, 1.0f, 1.0f, [](float) {});
  twice.append(t);
  Sequence::create().append(t);
  EXPECT_TRUE(log.contains("tween: cannot add a tween to a sequence: it is already inside one"));
  twice.append(twice);
  EXPECT_TRUE(log.contains("tween: cannot add a sequence to itself"));

  Sequence endless = Sequence::create().append(Tween::value(0.0f, 1.0f, 0.5f, [](float) {}).setLoops(-1));
  EXPECT_TRUE(log.contains("tween: an endless tween inside a sequence plays once"));
  EXPECT_DOUBLE_EQ(endless.duration(), 0.5);
  t.kill();
  EXPECT_TRUE(log.contains("tween: a tween inside a sequence is controlled by its sequence"));
  runFor(2.0);
  EXPECT_EQ(calls, 0);
}

}  // namespace
