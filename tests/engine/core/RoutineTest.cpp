// Timed routines: waits of game time, conditions and frames, nesting, and the end of a
// routine with its owner.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/RoutineSystem.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

namespace {

using engine::Routine;

// Sets a flag when destroyed, so a test can see that a routine's frame was destroyed.
struct FrameGuard {
  bool* destroyed;
  ~FrameGuard() { *destroyed = true; }
};

class Host : public engine::Component {
 public:
  std::vector<std::string> log;
  bool ready = false;
  bool frameDestroyed = false;

  long frame() const { return engine::Time::frameCount(); }
  void note(const std::string& what) { log.push_back(what + "@" + std::to_string(frame())); }

  // The reward animation: 1 s, then 0.6 s, then 1.8 s.
  Routine reveal() {
    note("start");
    co_await engine::wait(1.0);
    note("smoke");
    co_await engine::wait(0.6);
    note("coins");
    co_await engine::wait(1.8);
    note("done");
  }
  Routine untilReady() {
    FrameGuard guard{&frameDestroyed};
    co_await engine::waitUntil([this] { return ready; });
    note("ready");
    co_await engine::waitUntil([] { return true; });  // already true: goes straight on
    note("again");
    co_await engine::nextFrame();
    note("next");
  }
  Routine count(int n) {
    for (int i = 0; i < n; ++i) co_await engine::nextFrame();
    note("counted " + std::to_string(n));
  }
  Routine outer() {
    note("outer");
    co_await count(3);
    note("after count");
    co_await inner();
    note("after inner");
  }
  Routine inner() {
    note("inner");
    co_return;
  }
  Routine failing() {
    co_await engine::nextFrame();
    throw std::runtime_error("no coins left");
  }
  Routine catching() {
    try {
      co_await failing();
    } catch (const std::exception& e) {
      note(std::string("caught ") + e.what());
    }
  }
  Routine guarded() {
    FrameGuard guard{&frameDestroyed};
    co_await engine::wait(1.0);
    note("resumed");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() { rt.addSystem(std::make_unique<engine::RoutineSystem>()); }

  engine::Runtime rt;
  engine::GameObject* object = engine::GameObject::create("RewardPanel");
  Host* host = object->addComponent<Host>();
};

TEST_F(RoutineTest, WaitsResumeAtTheFirstFrameTheirGameTimeIsDue) {
  engine::startRoutine(*host, host->reveal());
  // It runs at once up to its first wait.
  EXPECT_EQ(host->log, (std::vector<std::string>{"start@0"}));
  rt.step(210);
  // 60 Hz: 1 s is frame 60, 1.6 s frame 96, 3.4 s frame 204.
  EXPECT_EQ(host->log, (std::vector<std::string>{"start@0", "smoke@60", "coins@96", "done@204"}));
}

TEST_F(RoutineTest, WaitsFollowTheGameClock) {
  engine::Time::setTimeScale(0.5f);
  engine::startRoutine(*host, host->reveal());
  rt.step(119);
  EXPECT_EQ(host->log.size(), 1u);
  rt.step();
  EXPECT_EQ(host->log.back(), "smoke@120");
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameFromTheNextFrame) {
  engine::startRoutine(*host, host->untilReady());
  rt.step(4);
  EXPECT_TRUE(host->log.empty());
  host->ready = true;
  rt.step();
  rt.step();
  EXPECT_EQ(host->log, (std::vector<std::string>{"ready@5", "again@5", "next@6"}));
  EXPECT_TRUE(host->frameDestroyed);  // a finished routine's frame is gone
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsToItsEndInsideTheOuterOne) {
  engine::startRoutine(*host, host->outer());
  rt.step(5);
  EXPECT_EQ(host->log,
            (std::vector<std::string>{"outer@0", "counted 3@3", "after count@3", "inner@3", "after inner@3"}));
}

// A routine started before others outlives them: clearing the ended ones away (one that ends
// inside its first run, one that ends a frame later) leaves it running.
TEST_F(RoutineTest, RoutinesStartedEarlierOutliveTheOnesThatEnd) {
  engine::startRoutine(*host, host->reveal());
  engine::startRoutine(*host, host->inner());  // ends at once
  engine::startRoutine(*host, host->count(1));
  rt.step(210);
  EXPECT_EQ(host->log,
            (std::vector<std::string>{"start@0", "inner@0", "counted 1@1", "smoke@60", "coins@96", "done@204"}));
}

TEST_F(RoutineTest, EndsWithItsOwnerAndNothingAfterTheWaitRuns) {
  struct Case {
    const char* name;
    bool destroyObject;
  };
  for (const Case c : {Case{"component destroyed", false}, Case{"object destroyed", true}}) {
    engine::GameObject* o = engine::GameObject::create("Owner");
    Host* h = o->addComponent<Host>();
    bool frameDestroyed = false;
    std::vector<std::string> log;
    // The component dies with the routine still waiting: what it saw lives out here.
    struct Watch : engine::Component {
      bool* destroyedFlag = nullptr;
      std::vector<std::string>* seen = nullptr;
      Routine waitThenNote() {
        FrameGuard guard{destroyedFlag};
        co_await engine::wait(1.0);
        seen->push_back("resumed");
      }
    };
    auto* w = o->addComponent<Watch>();
    w->destroyedFlag = &frameDestroyed;
    w->seen = &log;
    const engine::RoutineId id = engine::startRoutine(*w, w->waitThenNote());
    engine::startRoutine(*h, h->guarded());
    rt.step(10);
    EXPECT_TRUE(engine::isRoutineRunning(id)) << c.name;
    if (c.destroyObject)
      engine::destroy(o);
    else
      engine::destroy(w);
    // An object queued for destruction ends its routines in that frame; a component alone
    // is gone once the frame's destroys have run, so by the next frame.
    rt.step(2);
    EXPECT_TRUE(frameDestroyed) << c.name;
    EXPECT_FALSE(engine::isRoutineRunning(id)) << c.name;
    rt.step(70);
    EXPECT_TRUE(log.empty()) << c.name;
    if (!c.destroyObject) {
      // The other component of the object keeps its routine.
      EXPECT_EQ(h->log, (std::vector<std::string>{"resumed@60"})) << c.name;
    }
  }
}

TEST_F(RoutineTest, DeactivatingTheObjectDoesNotStopItButStopRoutinesDoes) {
  engine::startRoutine(*host, host->reveal());
  object->setActive(false);
  rt.step(60);
  EXPECT_EQ(host->log.back(), "smoke@60");
  engine::stopRoutines(*host);
  EXPECT_EQ(engine::RoutineSystem::current()->count(), 0u);
  rt.step(200);
  EXPECT_EQ(host->log.size(), 2u);
}

TEST_F(RoutineTest, StopRoutineFromInsideItselfEndsItAtItsNextWait) {
  struct SelfStopper : engine::Component {
    engine::RoutineId id = 0;
    int steps = 0;
    bool frameDestroyed = false;
    Routine run() {
      FrameGuard guard{&frameDestroyed};
      for (;;) {
        co_await engine::nextFrame();
        if (++steps == 3) engine::stopRoutine(id);
      }
    }
  };
  auto* s = object->addComponent<SelfStopper>();
  s->id = engine::startRoutine(*s, s->run());
  rt.step(10);
  EXPECT_EQ(s->steps, 3);
  EXPECT_TRUE(s->frameDestroyed);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsRoutineWithALogLine) {
  engine::LogCapture log;
  engine::startRoutine(*host, host->failing());
  engine::startRoutine(*host, host->catching());
  engine::startRoutine(*host, host->count(4));
  rt.step(6);
  EXPECT_TRUE(log.contains("routine: a routine ended with an exception: no coins left"));
  EXPECT_EQ(host->log, (std::vector<std::string>{"caught no coins left@1", "counted 4@4"}));
  EXPECT_EQ(engine::RoutineSystem::current()->count(), 0u);
}

TEST(RoutineWithoutSystemTest, IsNotStartedAndSaysSo) {
  engine::Runtime rt;
  engine::LogCapture log;
  Host* h = engine::GameObject::create("Lonely")->addComponent<Host>();
  EXPECT_EQ(engine::startRoutine(*h, h->reveal()), 0u);
  EXPECT_TRUE(log.contains("routine: not started: the runtime has no RoutineSystem"));
  EXPECT_TRUE(h->log.empty());
}

}  // namespace
