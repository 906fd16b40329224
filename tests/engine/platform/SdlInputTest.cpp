// How window events become the frame's Input: positions, edges and touch phases.

#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/sdl/SdlInput.hpp"

using namespace engine;

namespace {

// Each test feeds events to in_ and reads the outcome back through the static Input calls. Members
// are built in declaration order, so rt_ exists before in_ and outlives it.
class SdlInputTest : public ::testing::Test {
 protected:
  // The window is 270x480 points but 540x960 pixels, so each point covers two pixels. The mouse
  // tests depend on that factor.
  void SetUp() override { in_.setSizes({270, 480}, {540, 960}); }  // a high-DPI window
  // The platform is set through a static call and would outlast the test. TearDown runs even after
  // a failed ASSERT leaves the body early, so the next test starts on the desktop again.
  void TearDown() override { Device::setPlatform(PlatformKind::Desktop); }
  Runtime rt_;
  SdlInput in_;
};

TEST_F(SdlInputTest, PositionsArePixelsFromTheLowerLeft) {
  in_.beginFrame();
  in_.mouseMove({0, 0});
  EXPECT_EQ(Input::mousePosition(), glm::vec2(0, 960));
  in_.mouseMove({270, 480});
  EXPECT_EQ(Input::mousePosition(), glm::vec2(540, 0));
  // Points count down from the top and pixels up from the bottom: x is 100 * 2 = 200 and y is 960
  // - 400 * 2 = 160.
  in_.mouseMove({100, 400});
  EXPECT_EQ(Input::mousePosition(), glm::vec2(200, 160));
  // Finger positions are fractions of the window, not points: 0.25 * 540 = 135 and (1 - 0.75) *
  // 960 = 240.
  in_.finger(77, true, false, {0.25f, 0.75f});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).position, glm::vec2(135, 240));
  EXPECT_EQ(Input::getTouch(0).fingerId, 0) << "the first finger is touch 0";
}

TEST_F(SdlInputTest, MouseEdgesLastOneFrameAndAQuickClickShowsBoth) {
  in_.beginFrame();
  in_.mouseButton(true, {10, 10});
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButton(0));
  // A new frame clears the press edge but leaves the button held.
  in_.beginFrame();
  EXPECT_FALSE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButton(0));
  in_.mouseButton(false, {10, 10});
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  EXPECT_FALSE(Input::getMouseButton(0));

  // Press and release between two frames: the press this frame, the release the next.
  in_.beginFrame();
  in_.mouseButton(true, {10, 10});
  in_.mouseButton(false, {10, 10});
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_FALSE(Input::getMouseButtonUp(0));
  // No event follows this call: beginFrame itself delivers the release held back from the frame
  // before.
  in_.beginFrame();
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  EXPECT_FALSE(Input::getMouseButton(0));
}

// A swipe made entirely between two frames (a quick flick, a slow frame): the frame of the
// press shows where it was pressed, the next one where it went and the release, so the game
// sees the whole travel. Before, the press frame already showed the end of the drag.
TEST_F(SdlInputTest, ADragInsideOneFrameTravelsFromItsPressToItsRelease) {
  // Window points (10, 400) and (70, 400) are pixels (20, 160) and (140, 160).
  const glm::vec2 pressed(20, 160), released(140, 160);
  for (const PlatformKind platform : {PlatformKind::Desktop, PlatformKind::Android}) {
    SCOPED_TRACE(platform == PlatformKind::Desktop ? "desktop mouse" : "phone: the mouse as touch 0");
    Device::setPlatform(platform);
    in_.beginFrame();
    in_.mouseMove({10, 400});
    in_.mouseButton(true, {10, 400});
    in_.mouseMove({40, 400});
    in_.mouseMove({70, 400});
    in_.mouseButton(false, {70, 400});
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), pressed);
    if (platform == PlatformKind::Android) {
      ASSERT_EQ(Input::touchCount(), 1);
      EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
      EXPECT_EQ(Input::getTouch(0).position, pressed);
    }
    in_.beginFrame();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), released);
    if (platform == PlatformKind::Android) {
      ASSERT_EQ(Input::touchCount(), 1);
      EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
      EXPECT_EQ(Input::getTouch(0).position, released);
      EXPECT_EQ(Input::getTouch(0).deltaPosition, released - pressed);
    }
    in_.beginFrame();
  }

  // A finger pressed and moved in one frame, and still down: it moves in the next.
  in_.finger(5, true, false, {0.1f, 0.5f});
  in_.finger(5, false, false, {0.4f, 0.5f});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::getTouch(0).position, glm::vec2(54, 480));
  in_.beginFrame();
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::getTouch(0).position, glm::vec2(216, 480));
  EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(162, 0));
}

TEST_F(SdlInputTest, KeysPressedThisFrameIgnoreRepeats) {
  in_.beginFrame();
  in_.key(Key::Left, true, false);
  EXPECT_TRUE(Input::getKeyDown(Key::Left));
  in_.beginFrame();
  // The last argument marks a key repeat, which leaves the key held but makes no new press edge.
  in_.key(Key::Left, true, true);
  EXPECT_FALSE(Input::getKeyDown(Key::Left));
  EXPECT_TRUE(Input::getKey(Key::Left));
  in_.key(Key::Left, false, false);
  EXPECT_FALSE(Input::getKey(Key::Left));
}

TEST_F(SdlInputTest, PhonePlatformTurnsTheMouseIntoTouchZeroWithPhases) {
  Device::setPlatform(PlatformKind::Android);
  struct Frame {
    const char* events;  // d = press, m = move, u = release
    int touches;
    // Compared only when touches is above zero, so the value in rows without a touch has no
    // effect.
    TouchPhase phase;
  };
  // Each row is one frame.
  const Frame frames[] = {
      {"d", 1, TouchPhase::Began},     {"", 1, TouchPhase::Stationary}, {"m", 1, TouchPhase::Moved},
      {"", 1, TouchPhase::Stationary}, {"mu", 1, TouchPhase::Ended},    {"", 0, TouchPhase::Ended},
      {"du", 1, TouchPhase::Began},  // a tap inside one frame still begins...
      {"", 1, TouchPhase::Ended},    // ...and ends in the next
      {"", 0, TouchPhase::Ended},
  };
  float x = 50;
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i << " \"" << frames[i].events << "\"");
    in_.beginFrame();
    // Events are fed in string order. An empty string gives a frame without events, which is how
    // Stationary and the delayed Ended come up.
    for (const char* e = frames[i].events; *e; ++e) {
      if (*e == 'd') in_.mouseButton(true, {x, 100});
      // x grows before the call, so a move really changes the position and cannot pass for
      // Stationary.
      if (*e == 'm') in_.mouseMove({x += 10, 100});
      if (*e == 'u') in_.mouseButton(false, {x, 100});
    }
    ASSERT_EQ(Input::touchCount(), frames[i].touches);
    if (frames[i].touches > 0) {
      EXPECT_EQ(Input::getTouch(0).fingerId, 0);
      EXPECT_EQ(Input::getTouch(0).phase, frames[i].phase);
    }
  }
  // The mouse position follows along on a phone too. Two moves take x from 50 to 70, so the pixel
  // position is (140, 760).
  EXPECT_EQ(Input::state().mouse, glm::vec2(x * 2, 960 - 200));

  // On the desktop the mouse stays a mouse.
  Device::setPlatform(PlatformKind::Desktop);
  in_.beginFrame();
  in_.mouseButton(true, {10, 10});
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, LosingFocusCancelsTouchesAndReleasesEverything) {
  in_.beginFrame();
  in_.finger(1, true, false, {0.5f, 0.5f});
  in_.finger(2, true, false, {0.2f, 0.2f});
  in_.key(Key::Up, true, false);
  in_.mouseButton(true, {1, 1});
  // The presses must belong to an earlier frame, because a release in the same frame as its press
  // shows only in the next one.
  in_.beginFrame();
  in_.focusLost();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Canceled);
  EXPECT_FALSE(Input::getKey(Key::Up));
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  // Cancelled touches stay readable for the frame of the cancel and are gone after this call.
  in_.beginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  in_.finger(3, true, false, {0.5f, 0.5f});
  EXPECT_EQ(Input::getTouch(0).fingerId, 0) << "ids are reused once the fingers are gone";
}

TEST_F(SdlInputTest, AFingerThePlatformTakesOverIsCancelledAndFreesItsNumber) {
  // Looks a touch up by its number, since its place in the list need not match. The phase is
  // returned as an int so that -1 can stand for a missing touch.
  const auto phaseOf = [](int id) {
    for (const Touch& t : Input::touches())
      if (t.fingerId == id) return static_cast<int>(t.phase);
    return -1;  // no such touch
  };
  in_.beginFrame();
  in_.finger(40, true, false, {0.5f, 0.5f});
  in_.finger(41, true, false, {0.2f, 0.2f});
  in_.beginFrame();
  in_.fingerCanceled(40);
  EXPECT_EQ(phaseOf(0), static_cast<int>(TouchPhase::Canceled));
  EXPECT_EQ(phaseOf(1), static_cast<int>(TouchPhase::Stationary));
  in_.fingerCanceled(99);  // a finger never seen changes nothing
  EXPECT_EQ(phaseOf(1), static_cast<int>(TouchPhase::Stationary));
  // The next finger down takes number 0 again...
  in_.beginFrame();
  // Finger 42 gets the freed number 0, while finger 41 is still down and keeps 1.
  in_.finger(42, true, false, {0.7f, 0.7f});
  EXPECT_EQ(phaseOf(0), static_cast<int>(TouchPhase::Began));
  EXPECT_EQ(phaseOf(1), static_cast<int>(TouchPhase::Stationary));
  // ...and a lift of the cancelled finger, should the platform still send one, releases nothing.
  in_.finger(40, false, true, {0.5f, 0.5f});
  // Number 0 now belongs to finger 42. Were the late lift of finger 40 still tied to that number,
  // it would end the wrong touch.
  EXPECT_EQ(phaseOf(0), static_cast<int>(TouchPhase::Began));
}

}  // namespace
