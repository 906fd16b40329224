// The desktop's tamper-resistant clock: the device clock set back or forward within one boot,
// the game restarted, the machine restarted, an unreadable anchor, no boot clock at all.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/sdl/BootAnchoredClock.hpp"
#include "support/TestRuntime.hpp"

namespace {

using engine::BootAnchoredClock;
using engine::LogCapture;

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

// A first run reads noon and ends 10 s later; then something changes before (or during) the
// second run. The second run's first moment, and the moment a minute later: the clock goes on
// from the last moment it trusts, never leaps to a tampered one and never stands still on it.
struct ClockCase {
  const char* name;
  std::function<void(FakeMachine&, const std::filesystem::path& anchor)> beforeSecondRun;
  std::function<void(FakeMachine&)> duringSecondRun;  // after its first reading
  std::int64_t first;                                 // the second run's first moment
  std::int64_t aMinuteOn;                             // a minute of both clocks later
  const char* logged;                                 // a line that says what was found, or nullptr
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class ClockTampering : public BootAnchoredClockTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTampering, GoesOnFromTheLastTrustedMoment) {
  {
    BootAnchoredClock first(file, machine.sources());
    EXPECT_EQ(nanos(first), noon);
    machine.wait(10 * second);
    EXPECT_EQ(nanos(first), noon + 10 * second);
  }
  GetParam().beforeSecondRun(machine, file);
  {
    LogCapture log;
    BootAnchoredClock clock(file, machine.sources());
    EXPECT_EQ(nanos(clock), GetParam().first);
    if (GetParam().duringSecondRun) GetParam().duringSecondRun(machine);
    machine.wait(60 * second);
    EXPECT_EQ(nanos(clock), GetParam().aMinuteOn);
    if (GetParam().logged) {
      EXPECT_EQ(log.count(GetParam().logged), 1u) << GetParam().logged;
    }
  }
  // What the second run stored, a third trusts.
  machine.wait(second);
  BootAnchoredClock third(file, machine.sources());
  EXPECT_EQ(nanos(third), std::min(GetParam().aMinuteOn + second, BootAnchoredClock::mostMomentNanos));
}

constexpr std::int64_t year = 365 * day;
const std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();

void writeAnchor(const std::filesystem::path& file, const std::string& text) {
  ASSERT_TRUE(engine::Files::writeAtomic(file, text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClockTampering,
    ::testing::Values(
        // faketime reads the boot-time clock near the device's reading since 1970 (decades more
        // than any machine runs) and moves the device clock by what it was told; that hour
        // cannot be told from an hour in which the game was shut.
        ClockCase{"BootClockFakedDecadesOnWithTheDeviceClockAnHourOn",
                  [](FakeMachine& m, const std::filesystem::path&) {
                    m.boot = noon;
                    m.device += 3600 * second;
                  },
                  nullptr, noon + 3610 * second, noon + 3670 * second, "no machine runs for"},
        ClockCase{"BootClockFakedYearsOn", [](FakeMachine& m, const std::filesystem::path&) { m.boot += 40 * year; },
                  nullptr, noon + 10 * second, noon + 70 * second, "ahead of the device clock"},
        ClockCase{"BootClockJumpsAloneBetweenRuns",
                  [](FakeMachine& m, const std::filesystem::path&) { m.boot += 3 * day; }, nullptr, noon + 10 * second,
                  noon + 70 * second, "ahead of the device clock"},
        ClockCase{"BootClockJumpsAloneDuringARun", [](FakeMachine&, const std::filesystem::path&) {},
                  [](FakeMachine& m) { m.boot += 40 * year; }, noon + 10 * second, noon + 70 * second,
                  "ahead of the device clock"},
        ClockCase{"BootClockGoesBack", [](FakeMachine& m, const std::filesystem::path&) { m.boot -= 5 * second; },
                  nullptr, noon + 10 * second, noon + 70 * second, "went back"},
        ClockCase{"DeviceClockForwardAlone", [](FakeMachine& m, const std::filesystem::path&) { m.device += 30 * day; },
                  nullptr, noon + 10 * second, noon + 70 * second, nullptr},
        ClockCase{"DeviceClockBackADay", [](FakeMachine& m, const std::filesystem::path&) { m.device -= day; }, nullptr,
                  noon + 10 * second, noon + 70 * second, nullptr},
        // Set back further than the boot-time clock may lead, the stored moments lie too far
        // ahead to be trusted: the device clock is taken.
        ClockCase{"DeviceClockBackTenDays", [](FakeMachine& m, const std::filesystem::path&) { m.device -= 10 * day; },
                  nullptr, noon + 10 * second - 10 * day, noon + 70 * second - 10 * day, "not trusted"},
        // As an earlier version wrote it under faketime: a sound anchor, the latest moment in 2084.
        ClockCase{"LatestMomentInTheFarFuture",
                  [](FakeMachine& m, const std::filesystem::path& f) {
                    writeAnchor(f, "coatwork-clock 1\n" + *m.bootId + "\n" + std::to_string(m.boot) + "\n" +
                                       std::to_string(noon) + "\n" + std::to_string(noon + 57 * year) + "\n");
                  },
                  nullptr, noon + 10 * second, noon + 70 * second, "not trusted"},
        ClockCase{"AnchorEditedToTheLargestNumbers",
                  [](FakeMachine& m, const std::filesystem::path& f) {
                    const std::string most = std::to_string(int64Max);
                    writeAnchor(f, "coatwork-clock 2\n" + *m.bootId + "\n" + most + "\n" + most + "\n" + most + "\n" +
                                       most + "\n");
                  },
                  nullptr, noon + 10 * second, noon + 70 * second, "cannot be read"},
        ClockCase{"AnchorEditedToNegativeAndOverlongNumbers",
                  [](FakeMachine& m, const std::filesystem::path& f) {
                    writeAnchor(f, "coatwork-clock 2\n" + *m.bootId + "\n-9223372036854775808\n" +
                                       "99999999999999999999999\n-1\n0\n");
                  },
                  nullptr, noon + 10 * second, noon + 70 * second, "cannot be read"},
        ClockCase{"BootAndDeviceClocksReadTheLargestNumbers",
                  [](FakeMachine& m, const std::filesystem::path&) {
                    m.boot = int64Max - day;
                    m.device = int64Max - day;
                  },
                  nullptr, BootAnchoredClock::mostMomentNanos, BootAnchoredClock::mostMomentNanos,
                  "no machine runs for"}),
    [](const auto& test) { return std::string(test.param.name); });

// An anchor that cannot be written is said once, and tried again only after a while: not at
// every reading (it was tried, and its failure logged twice, in every frame).
TEST_F(BootAnchoredClockTest, AnAnchorThatCannotBeWrittenIsSaidOnceAndTriedAgainAfterAWhile) {
  std::filesystem::create_directories(file);  // a folder where the file should be
  LogCapture log;
  BootAnchoredClock clock(file, machine.sources());
  for (int frame = 0; frame < 300; ++frame) {
    nanos(clock);
    machine.wait(second / 60);
  }
  EXPECT_EQ(log.count("cannot be written"), 1u);
  EXPECT_EQ(log.count("cannot write"), 0u) << "the file layer said it too";
  // Writable again: the clock waits out its pause before it tries.
  std::filesystem::remove(file);
  nanos(clock);
  EXPECT_FALSE(std::filesystem::exists(file)) << "tried again at once";
  machine.wait(BootAnchoredClock::firstSaveBackoffNanos);
  nanos(clock);
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  EXPECT_TRUE(log.contains("is written again"));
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
