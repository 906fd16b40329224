// A headless run paces its frames to real time while a RealTimePacing hold is alive, and only
// then; frames stepped by hand never wait.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/RealTimePacing.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

TEST(RealTimePacing, AHeldHeadlessRunTakesAtLeastItsGameTimeInRealTime) {
  engine::RuntimeOptions options;
  options.headless = true;
  options.maxFrames = 18;  // 0.3 s of game time at 60 Hz
  engine::Runtime rt(options);
  engine::RealTimePacing::Hold hold;
  const auto start = Clock::now();
  rt.run();
  EXPECT_NEAR(engine::Time::time(), 0.3, 1e-4);
  EXPECT_GE(secondsOf(Clock::now() - start), 0.3 - 0.01);
}

TEST(RealTimePacing, HoldsCountAndReleaseOnce) {
  EXPECT_FALSE(engine::RealTimePacing::active());
  {
    engine::RealTimePacing::Hold a;
    {
      engine::RealTimePacing::Hold b;
      b.release();
      b.release();  // a second release must not drop a's hold
      EXPECT_TRUE(engine::RealTimePacing::active());
    }
    EXPECT_TRUE(engine::RealTimePacing::active());
  }
  EXPECT_FALSE(engine::RealTimePacing::active());
}

TEST(RealTimePacing, FramesSteppedByHandAreNeverPaced) {
  engine::Runtime rt;
  engine::RealTimePacing::Hold hold;
  const auto start = Clock::now();
  rt.step(120);  // two seconds of game time
  EXPECT_NEAR(engine::Time::time(), 2.0, 1e-4);
  // Paced, this would take two seconds; unpaced it takes a blink. The margin is wide.
  EXPECT_LT(secondsOf(Clock::now() - start), 1.0);
}

}  // namespace
