// The reward wheel: the spin's timeline at 60 Hz, the wobble's speed, the disc ending on the
// drawn segment, the prize table, the free-spin timer under "Gift" on a clock the test sets,
// the device clock changed under the desktop's clock, and the reward panel's animation.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RoutineSystem.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/platform/TamperResistantClock.hpp"
#include "engine/platform/sdl/BootAnchoredClock.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/rewards/Spinner.hpp"
#include "game/rewards/Tamsel/Node.hpp"
#include "game/rewards/coin_manager.hpp"
#include "game/rewards/on_eneble_reward.hpp"
#include "support/TestRuntime.hpp"

namespace {

using game::Spinner;
using game::Tamsel::Node;

// A tick is 100 ns, so ten million of them make a second; the test clock and the stored "Gift"
// moment are both counted this way.
constexpr std::int64_t second = 10'000'000;  // ticks
// 2026-12-24 12:00:00 UTC in ticks since 0001-01-01.
constexpr std::int64_t noon = 621'355'968'000'000'000 + 1'798'113'600 * second;

// Reads the time through a pointer on every call, so a test moves the clock by assigning to its
// integer. It does not own that integer, which must live for as long as the clock is installed.
class SetClock final : public engine::TamperResistantClock {
 public:
  explicit SetClock(std::int64_t* ticks) : ticks_(ticks) {}
  TimePoint now() override {
    // Takes off the ticks between year 1 and 1970, then turns 100 ns ticks into nanoseconds; noon
    // comes out as 1'798'113'600 seconds after 1970. Tests that move the clock by a single tick
    // need a TimePoint at least as fine as 100 ns, since the cast truncates.
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(
        std::chrono::nanoseconds((*ticks_ - 621'355'968'000'000'000) * 100)));
  }

 private:
  std::int64_t* ticks_;
};

// Two times run side by side here: `now` adds up frame time and drives the spin's tweens, while
// `clock` is the wall time behind the free-spin countdown. Stepping frames leaves `clock` alone,
// and assigning `clock` plays no animation.
class Wheel : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store lives in this test's own temporary directory, so "Gift" and "Coin" are absent
    // until the test writes them.
    engine::Prefs::open(dir.path() / "prefs.db");
    engine::TamperResistantClock::install(std::make_unique<SetClock>(&clock));
    rt.addSystem(std::make_unique<engine::TweenSystem>());
    rt.addSystem(std::make_unique<engine::RoutineSystem>());
    // These are statics and outlive a test in the same process; left alone, coins or a pointer to
    // a destroyed wheel would carry over into the next one.
    game::coin_manager::coin = 0.0f;
    Spinner::Instance = nullptr;
    Spinner::remainingTime = 0;
  }
  void TearDown() override {
    // The scene goes first, so the wheel's objects are cleared while the clock and the preferences
    // are still there. The clock is removed before the fixture's `clock` member, which SetClock
    // points to, is destroyed.
    engine::SceneManager::get().reset();
    engine::TamperResistantClock::install(nullptr);
    engine::Prefs::close();
  }

  Node* node(const char* name, engine::GameObject* parent = nullptr) {
    auto* o = engine::GameObject::create(name);
    if (parent) o->transform().setParent(&parent->transform(), false);
    auto* n = o->addComponent<Node>();
    // Without this the node hides its own object when it starts, and the wheel would have no
    // visible disc, segments or pointer.
    n->autocreate = true;
    return n;
  }
  // The wheel as the scene builds it: a disc with eight coloured segments, the pointer, the
  // countdown, the free-spin and back buttons, the reward panel.
  Spinner* build() {
    // Wires every reference before any frame has run. Tests call step() once afterwards, so the
    // wheel has started before they spin it or read its state.
    spinner = engine::GameObject::create("Wheel")->addComponent<Spinner>();
    Node* disc = node("Disc");
    spinner->background = disc;
    for (int k = 0; k < 8; ++k) {
      auto* o = engine::GameObject::create("Segment" + std::to_string(k));
      o->transform().setParent(&disc->transform(), false);
      // The image is added before the node because a node records what it can colour when it
      // wakes. The order of `elements` is also the prize index: segment k pays prize k.
      o->addComponent<engine::Image>()->color = {0.2f, 0.4f, 0.6f, 1.0f};
      auto* n = o->addComponent<Node>();
      n->autocreate = true;
      spinner->elements.push_back(n);
    }
    spinner->decoration1 = node("Pointer");
    spinner->Rtime = engine::GameObject::create("Countdown")->addComponent<engine::Text>();
    spinner->Spinbtn = engine::GameObject::create("FreeSpin");
    spinner->btnback = engine::GameObject::create("Back")->addComponent<engine::Button>();
    panel = engine::GameObject::create("RewardPanel");
    // Starts hidden, so the panel turning active is the sign that a prize was granted.
    panel->setActive(false);
    spinner->RewardPenal = panel;
    auto* chips = engine::GameObject::create("RewardText");
    chips->transform().setParent(&panel->transform(), false);
    spinner->R_chips = chips->addComponent<engine::Text>();
    return spinner;
  }
  double step() {
    // The frame runs first and its delta is added afterwards, so `now` is the time already played
    // when step() returns.
    rt.step();
    now += engine::Time::deltaTime();
    return now;
  }
  // The small tolerance absorbs rounding in the summed frame times; without it 60 frames adding up
  // to a hair under 1.0 would cost one frame too many.
  void runUntil(double t) {
    while (now < t - 1e-9) step();
  }
  float discAngle() const {
    // Brings the angle from 0..360 to -180..180, so a reading of 359.369 becomes -0.631 and can be
    // compared with small negative rest angles.
    float z = spinner->background->transform().localEulerAngles().z;
    return z >= 180.0f ? z - 360.0f : z;
  }
  std::string storedGift() const { return engine::Prefs::getString("Gift"); }
  bool buttonShows() const { return spinner->Spinbtn->activeSelf(); }

  testsupport::TempDir dir;
  engine::Runtime rt;
  engine::LogCapture log;
  std::int64_t clock = noon;
  Spinner* spinner = nullptr;
  engine::GameObject* panel = nullptr;
  double now = 0.0;
};

// The prize index GiveReward logged last after the first `from` lines, or -1.
int loggedPrize(const engine::LogCapture& log, std::size_t from = 0) {
  int k = -1;
  const auto lines = log.lines();
  for (std::size_t i = from; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const auto at = line.find("prize ");
    // The 6 skips the length of "prize ", and atoi stops at the first character that is not a
    // digit. Later matches overwrite earlier ones, which is how the last grant wins.
    if (at != std::string::npos) k = std::atoi(line.c_str() + at + 6);
  }
  return k;
}

TEST_F(Wheel, TheSpinsTimelineAt60Hz) {
  // Several seeds are tried so that the match between drawn prize and resting disc does not hang
  // on a single draw.
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    engine::Random::setSeed(seed);
    build();
    step();
    // The log capture spans all five seeds, so the search has to start after the lines of the
    // earlier spins.
    const std::size_t logFrom = log.lines().size();
    const float coinsBefore = game::coin_manager::coin;
    spinner->Spin();
    EXPECT_FALSE(spinner->btnback->interactable);
    // Ease-out sine: the last frames before 4 s still turn it by hundredths of a degree.
    runUntil(3.98);
    const float turning = discAngle();
    runUntil(4.02);
    const float stopped = discAngle();
    EXPECT_GT(std::abs(turning - stopped), 0.01f);
    runUntil(4.5);
    EXPECT_FLOAT_EQ(discAngle(), stopped);  // stopped at 4 s
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(loggedPrize(log, logFrom), -1);
    EXPECT_FALSE(spinner->btnback->interactable);
    runUntil(4.55);
    EXPECT_FALSE(panel->activeSelf());
    runUntil(4.65);
    // Granted at 4.6 s, on the segment under the pointer: segment j sits j x 45 degrees
    // counter-clockwise from it at rest, so the disc at angle a has segment -a / 45 there.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(spinner->btnback->interactable);
    const int drawn = loggedPrize(log, logFrom);
    // A disc at -135 gives 3. At 90 it gives -2, and since % keeps the sign in C++, adding 8 and
    // reducing again turns that into 6.
    const int under = ((static_cast<int>(std::lround(-stopped / 45.0f)) % 8) + 8) % 8;
    EXPECT_EQ(drawn, under) << "disc at " << stopped;
    // Distance from the segment's exact rest angle, with whole turns removed. A disc at 95 has
    // segment 6 under the pointer: 95 + 270 = 365, minus one turn leaves 5, inside the 10 degrees
    // allowed.
    EXPECT_LE(std::abs(stopped + 45.0f * under - 360.0f * std::round((stopped + 45.0f * under) / 360.0f)), 10.0f);
    EXPECT_GT(game::coin_manager::coin, coinsBefore);
    runUntil(5.95);
    EXPECT_FLOAT_EQ(discAngle(), stopped);
    runUntil(6.05);
    EXPECT_NEAR(discAngle(), -0.631f, 1e-3);  // the reset at 6 s
    // The runtime is shared by all seeds, so the old wheel must go before the next is built, and
    // `now` returns to zero because the times above count from the build.
    engine::SceneManager::get().reset();
    now = 0.0;
  }
}

TEST_F(Wheel, TheWobbleSlowsDownFromDoubleSpeedAndEndsBeforeTheDisc) {
  engine::Random::setSeed(7);
  build();
  step();
  spinner->Spin();
  Node* pointer = spinner->decoration1.get();
  step();
  // Looked up by name at each check instead of kept, because the lookup itself is what reports
  // whether the wobble is still playing.
  auto wobble = pointer->GetTween("animation");
  ASSERT_TRUE(wobble.has_value());
  // One frame after the spin: 2 - 1.6 sin(pi / 480).
  EXPECT_NEAR(wobble->timeScale(), 1.9895f, 0.001f);
  // 2 - 1.6 sin(pi t / 8) at 1 s and 2 s (ease-out sine from 2 to 0.4 over 4 s).
  runUntil(1.0);
  EXPECT_NEAR(pointer->GetTween("animation")->timeScale(), 1.3877f, 0.01f);
  runUntil(2.0);
  EXPECT_NEAR(pointer->GetTween("animation")->timeScale(), 0.8686f, 0.01f);
  // 3.9 s of sequence time at that speed are over at about 3.95 s; the speed tween's last
  // updates then find nothing to change.
  runUntil(3.9);
  // Summing the speed over time gives 2t - (12.8 / pi)(1 - cos(pi t / 8)) seconds of sequence
  // played. That is about 3.886 at 3.9 s, just short of the 3.9 needed, and about 3.926 at 4 s,
  // just past it.
  EXPECT_TRUE(pointer->GetTween("animation").has_value());
  runUntil(4.1);
  EXPECT_FALSE(pointer->GetTween("animation").has_value());
  EXPECT_NEAR(pointer->transform().localEulerAngles().z, 0.0f, 1e-3);
}

TEST_F(Wheel, ThePrizeTable) {
  // One row per segment: the index passed to GiveReward, the coins it adds and the exact text on
  // the panel.
  struct Case {
    int index;
    float coins;
    const char* text;
  };
  const Case cases[] = {{0, 0.02f, "0.02$ RECEIVED"}, {1, 0.06f, "0.06$ RECEIVED"}, {2, 0.02f, "0.02$ RECEIVED"},
                        {3, 0.3f, "0.3$ RECEIVED"},   {4, 0.8f, "0.8$ RECEIVED"},   {5, 0.1f, "0.1$ RECEIVED"},
                        {6, 0.05f, "0.05$ RECEIVED"}, {7, 0.03f, "0.03$ RECEIVED"}};
  build();
  step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // Balance, panel and text are put back before each prize, so a row cannot pass on what the
    // previous one left behind.
    game::coin_manager::setCoins(1.0f);
    panel->setActive(false);
    spinner->R_chips->text = "";
    spinner->GiveReward(c.index);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(spinner->R_chips->text, c.text);
    EXPECT_FLOAT_EQ(game::coin_manager::coin, 1.0f + c.coins);
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat("Coin"), 1.0f + c.coins);
    // The new balance must already be written out when GiveReward returns, so quitting right after
    // a win does not lose the coins.
    EXPECT_FALSE(engine::Prefs::hasUnwrittenChanges());
  }
  // The indices just beyond each end of the eight prizes: they neither open the panel nor change
  // the balance.
  for (int outside : {8, -1}) {
    game::coin_manager::setCoins(1.0f);
    panel->setActive(false);
    spinner->GiveReward(outside);
    EXPECT_FALSE(panel->activeSelf()) << outside;
    EXPECT_FLOAT_EQ(game::coin_manager::coin, 1.0f) << outside;
  }
}

TEST_F(Wheel, TheFirstStartStoresTheStartMomentAndShowsTheButton) {
  ASSERT_FALSE(engine::Prefs::hasKey("Gift"));
  build();
  step();
  // With nothing stored, the moment of the start itself becomes the free-spin moment, so there is
  // no wait on a first run.
  EXPECT_EQ(spinner->Gift(), noon);
  // Stored as a local date-time: UTC ticks with bit 63 set.
  EXPECT_EQ(storedGift(), std::to_string(static_cast<std::int64_t>(static_cast<std::uint64_t>(noon) | (1ull << 63))));
  // One tick is enough, and it is needed: the button appears strictly after the stored moment, not
  // at it.
  clock += 1;
  step();
  EXPECT_TRUE(buttonShows());
  EXPECT_FALSE(spinner->Rtime->enabled());
  EXPECT_EQ(Spinner::Instance, spinner);
}

TEST_F(Wheel, SpinAtNoonStoresTwoMinutesLaterAndTheButtonShowsOnlyAfterIt) {
  build();
  step();
  clock = noon + 1;
  step();
  ASSERT_TRUE(buttonShows());
  // Back to exactly noon before the spin, so the new moment is a round noon + 120 s and the rows
  // below can test it to the tick.
  clock = noon;
  spinner->Spin();
  EXPECT_EQ(spinner->Gift(), noon + 120 * second);
  EXPECT_EQ(storedGift(),
            std::to_string(static_cast<std::int64_t>(static_cast<std::uint64_t>(noon + 120 * second) | (1ull << 63))));
  struct Moment {
    std::int64_t at;
    bool shows;
    const char* label;  // as shown in the frame after the one at `at`
  };
  // The time left is cut down to whole seconds: 0.05 s after noon leaves 119.95 s and shows 01:59,
  // and half a second left shows 00:00. At exactly 120 s the button is still hidden; one tick
  // later it shows.
  const Moment moments[] = {{noon + 500'000, false, "01:59"},
                            {noon + 61 * second, false, "00:59"},
                            {noon + 119 * second + 5'000'000, false, "00:00"},
                            {noon + 120 * second, false, "00:00"},
                            {noon + 120 * second + 1, true, "00:00"}};
  for (const Moment& m : moments) {
    clock = m.at;
    step();
    EXPECT_EQ(buttonShows(), m.shows) << m.label;
    EXPECT_EQ(spinner->Rtime->enabled(), !m.shows) << m.label;
    // The label trails the button by a frame, hence the second step. In the last row the countdown
    // is already off and its text still reads 00:00.
    step();
    EXPECT_EQ(spinner->Rtime->text, m.label);
  }
}

TEST_F(Wheel, VideoSpinLeavesTheCountdownAndRestsAtTwentyDegrees) {
  engine::Random::setSeed(11);
  build();
  step();
  spinner->Spin();
  runUntil(7.0);
  // Moved on by 30 s so that a restarted countdown would be noticed: it would read noon + 150 s
  // instead of noon + 120 s.
  clock = noon + 30 * second;
  spinner->VideoSpin();
  EXPECT_EQ(spinner->Gift(), noon + 120 * second);
  // The second spin begins at 7 s and resets 6 s later, at 13 s. It rests at 20 degrees, where the
  // free spin rests at -0.631.
  runUntil(13.05);
  EXPECT_NEAR(spinner->background->transform().localEulerAngles().z, 20.0f, 1e-3);
  EXPECT_EQ(spinner->Gift(), noon + 120 * second);
  spinner->OnAdsTest(false);
  EXPECT_EQ(spinner->Gift(), noon + 120 * second);
}

TEST_F(Wheel, AChangeOfTimeZoneBetweenRunsDoesNotMoveTheStoredMoment) {
  const char* saved = std::getenv("TZ");
  // Copied at once because setenv may invalidate the pointer from getenv; later `saved` is used
  // only to tell whether TZ was set.
  const std::string savedTz = saved ? saved : "";
  ::setenv("TZ", "America/New_York", 1);
  ::tzset();
  build();
  step();
  spinner->Spin();
  // Ends the first run. The stored "Gift" stays in the preferences, and the second wheel reads it
  // under a zone 14 hours away.
  engine::SceneManager::get().reset();
  ::setenv("TZ", "Asia/Tokyo", 1);
  ::tzset();
  clock = noon + 30 * second;
  build();
  step();
  EXPECT_EQ(spinner->Gift(), noon + 120 * second);
  step();
  // 120 s less the 30 s that passed is 90 s; a moment shifted by the zones would be out by hours.
  EXPECT_EQ(spinner->Rtime->text, "01:30");
  // The zone belongs to the whole process, so it must be restored for later tests. The checks
  // above are EXPECTs, which carry on after a failure and so reach this point.
  if (saved)
    ::setenv("TZ", savedTz.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
}

TEST_F(Wheel, AnUnreadableGiftIsLoggedAndTheFreeSpinIsAvailable) {
  // Text that is no tick count is treated like a missing value: the start moment takes its place.
  engine::Prefs::setString("Gift", "tomorrow");
  build();
  step();
  EXPECT_TRUE(log.contains("Gift"));
  EXPECT_EQ(spinner->Gift(), noon);
}

// A free spin stored further ahead than a spin sets one (a clock that ran ahead to 2084 set
// it) would keep the wheel shut for decades: it comes two minutes from now instead, and a
// countdown inside the two minutes stays as it is.
TEST_F(Wheel, AFreeSpinStoredFurtherAheadThanASpinSetsComesInTwoMinutes) {
  const auto stored = [](std::int64_t ticks) {
    return std::to_string(static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | (1ull << 63)));
  };
  engine::Prefs::setString("Gift", stored(noon + 57LL * 365 * 86'400 * second));
  build();
  step();
  EXPECT_EQ(spinner->Gift(), noon + 120 * second);
  EXPECT_EQ(storedGift(), stored(noon + 120 * second));
  EXPECT_TRUE(log.contains("beyond the next free spin"));
  engine::Prefs::setString("Gift", stored(noon + 90 * second));
  build();
  step();
  EXPECT_EQ(spinner->Gift(), noon + 90 * second);
}

// The device clock under the desktop's clock: set forward or back, the countdown goes on.
TEST_F(Wheel, TheDeviceClockSetBackOrForwardDoesNotMoveTheFreeSpin) {
  std::int64_t bootNanos = 5'000'000'000;
  // Noon again, this time in nanoseconds since 1970, so the deadline can be compared with the same
  // constant.
  std::int64_t deviceNanos = 1'798'113'600LL * 1'000'000'000;
  engine::BootAnchoredClock::Sources s;
  s.bootId = [] { return std::optional<std::string>("1234abcd-0000-4000-8000-00000000cafe"); };
  s.bootNanos = [&]() -> std::optional<std::int64_t> { return bootNanos; };
  s.deviceNanos = [&] { return deviceNanos; };
  // Replaces the fixture's SetClock, so assigning `clock` has no effect in this test; time moves
  // through the two locals captured by reference.
  engine::TamperResistantClock::install(std::make_unique<engine::BootAnchoredClock>(dir.path() / "clock.anchor", s));
  build();
  step();
  spinner->Spin();
  EXPECT_EQ(spinner->Gift(), noon + 120 * second);
  // The changes add up, leaving the device clock an hour ahead, then 23 hours behind, then about
  // six days ahead. Boot time grows by 10 s a round, so 30 s have really passed and 90 are left.
  for (std::int64_t change : {3600LL, -86'400LL, 7 * 86'400LL}) {
    SCOPED_TRACE(change);
    deviceNanos += change * 1'000'000'000;
    bootNanos += 10'000'000'000;
    step();
    step();
    EXPECT_FALSE(buttonShows());
  }
  EXPECT_EQ(spinner->Rtime->text, "01:30");
  // 30 + 91 = 121 s since the spin, just past the two minutes.
  bootNanos += 91'000'000'000;
  step();
  EXPECT_TRUE(buttonShows());
}

TEST_F(Wheel, TheRewardAnimationsSteps) {
  build();
  auto* anim = panel->addComponent<game::on_eneble_reward>();
  auto* smoke = engine::GameObject::create("Smoke");
  auto* coins = engine::GameObject::create("Coins");
  anim->smoke = smoke;
  anim->coinps = coins;
  anim->Rewardtxt = &spinner->R_chips->gameObject();
  anim->Rewardpenal = panel;
  step();
  spinner->btnback->interactable = false;
  spinner->GiveReward(3);
  EXPECT_TRUE(panel->activeSelf());
  // Cleared again after the grant, so the true at the end has to come from the animation closing
  // the panel.
  spinner->btnback->interactable = false;  // as during a spin
  const double t0 = now;
  // Each event is bracketed by three frames either side: smoke at 1 s, coins at 1.6 s, closing at
  // 3.4 s. Closing also hides the text and gives the back button back.
  runUntil(t0 + 0.95);
  EXPECT_FALSE(smoke->activeSelf());
  runUntil(t0 + 1.05);
  EXPECT_TRUE(smoke->activeSelf());
  EXPECT_FALSE(coins->activeSelf());
  runUntil(t0 + 1.55);
  EXPECT_FALSE(coins->activeSelf());
  runUntil(t0 + 1.65);
  EXPECT_TRUE(coins->activeSelf());
  EXPECT_TRUE(spinner->R_chips->gameObject().activeSelf());
  runUntil(t0 + 3.35);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(spinner->btnback->interactable);
  runUntil(t0 + 3.45);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(spinner->R_chips->gameObject().activeSelf());
  EXPECT_TRUE(spinner->btnback->interactable);
}

}  // namespace
