// The desktop's tamper-resistant clock: the device clock set back or forward within one boot,
// the game restarted, the machine restarted, an unreadable anchor, no boot clock at all.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/Files.hpp"
#include "engine/platform/sdl/BootAnchoredClock.hpp"
#include "support/TestRuntime.hpp"

namespace {

using engine::BootAnchoredClock;

constexpr std::int64_t second = 1'000'000'000;
constexpr std::int64_t day = 86'400 * second;
// 2026-12-24 12:00:00 UTC.
constexpr std::int64_t noon = 1'798'113'600 * second;

// A machine whose boot identifier, boot-time clock and device clock the test sets.
struct FakeMachine {
  std::optional<std::string> bootId = std::string("0b0e7c52-1111-4a4a-9d9d-000000000001");
  std::int64_t boot = 50 * second;
  std::int64_t device = noon;
  bool hasBootClock = true;

  BootAnchoredClock::Sources sources() {
    BootAnchoredClock::Sources s;
    s.bootId = [this] { return bootId; };
    s.bootNanos = [this]() -> std::optional<std::int64_t> {
      if (!hasBootClock) return std::nullopt;
      return boot;
    };
    s.deviceNanos = [this] { return device; };
    return s;
  }
  void wait(std::int64_t nanos) {
    boot += nanos;
    device += nanos;
  }
  void restart() {
    bootId = std::string("0b0e7c52-2222-4a4a-9d9d-000000000002");
    boot = 7 * second;
  }
};

std::int64_t nanos(BootAnchoredClock& clock) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(clock.now().time_since_epoch()).count();
}

class BootAnchoredClockTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  std::filesystem::path file = dir.path() / "clock.anchor";
  FakeMachine machine;
};

TEST_F(BootAnchoredClockTest, FollowsTheBootClockWhenTheDeviceClockIsSetBackOrForward) {
  BootAnchoredClock clock(file, machine.sources());
  EXPECT_EQ(nanos(clock), noon);
  machine.wait(10 * second);
  machine.device -= day;  // set back a day
  EXPECT_EQ(nanos(clock), noon + 10 * second);
  machine.wait(5 * second);
  machine.device += 3 * day;  // then forward
  EXPECT_EQ(nanos(clock), noon + 15 * second);
}

TEST_F(BootAnchoredClockTest, AGameRestartInTheSameBootKeepsTheAnchor) {
  {
    BootAnchoredClock first(file, machine.sources());
    EXPECT_EQ(nanos(first), noon);
  }
  machine.wait(20 * second);
  machine.device += 2 * day;
  BootAnchoredClock restarted(file, machine.sources());
  EXPECT_EQ(nanos(restarted), noon + 20 * second);
}

TEST_F(BootAnchoredClockTest, AfterAMachineRestartTakesTheDeviceClockButNeverEarlierThanTheLatestMoment) {
  {
    BootAnchoredClock first(file, machine.sources());
    nanos(first);
    machine.wait(90 * second);
    EXPECT_EQ(nanos(first), noon + 90 * second);
  }
  // Restarted with the clock set back an hour: the latest moment holds.
  machine.restart();
  machine.device = noon - 3600 * second;
  {
    BootAnchoredClock restarted(file, machine.sources());
    EXPECT_EQ(nanos(restarted), noon + 90 * second);
    machine.wait(4 * second);
    EXPECT_EQ(nanos(restarted), noon + 94 * second);
  }
  // Restarted with the clock an hour ahead: that cannot be told from real time.
  machine.restart();
  machine.bootId = std::string("0b0e7c52-3333-4a4a-9d9d-000000000003");
  machine.device = noon + 3600 * second;
  BootAnchoredClock third(file, machine.sources());
  EXPECT_EQ(nanos(third), noon + 3600 * second);
}

TEST_F(BootAnchoredClockTest, TheLatestMomentIsStoredWhileRunningSoAKilledGameKeepsIt) {
  BootAnchoredClock clock(file, machine.sources());
  nanos(clock);
  machine.wait(31 * second);
  nanos(clock);
  // A second clock on the same file after a machine restart, while the first one is still
  // open (the game was killed): it knows the moment 31 s on.
  machine.restart();
  machine.device = noon;
  BootAnchoredClock after(file, machine.sources());
  EXPECT_EQ(nanos(after), noon + 31 * second);
}

TEST_F(BootAnchoredClockTest, AnUnreadableAnchorIsReplaced) {
  for (const char* content : {"", "garbage\n", "coatwork-clock 1\nnot-hex!\n1\n2\n3\n", "coatwork-clock 1\nabc\n"}) {
    SCOPED_TRACE(content);
    ASSERT_TRUE(engine::Files::writeAtomic(file, content));
    {
      BootAnchoredClock clock(file, machine.sources());
      EXPECT_EQ(nanos(clock), machine.device);
    }
    // The new anchor holds: the device clock set back is ignored by the next game.
    const std::int64_t anchored = machine.device;
    machine.wait(second);
    machine.device -= day;
    BootAnchoredClock next(file, machine.sources());
    EXPECT_EQ(nanos(next), anchored + second);
    machine.device += day;
  }
}

TEST_F(BootAnchoredClockTest, WithoutABootClockFollowsTheDeviceClockForwardOnly) {
  machine.hasBootClock = false;
  BootAnchoredClock clock(file, machine.sources());
  EXPECT_EQ(nanos(clock), noon);
  machine.device += 60 * second;
  EXPECT_EQ(nanos(clock), noon + 60 * second);
  machine.device -= day;
  EXPECT_EQ(nanos(clock), noon + 60 * second);
}

TEST(BootAnchoredClockKernel, ReadsThisMachinesBootClockNearTheDeviceClock) {
  testsupport::TempDir dir;
  BootAnchoredClock clock(dir.path() / "clock.anchor");
  const auto device = std::chrono::system_clock::now();
  const auto given = clock.now();
  EXPECT_LT(std::chrono::abs(given - device), std::chrono::seconds(5));
  EXPECT_GE(clock.now(), given);
}

}  // namespace
