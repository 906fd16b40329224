// A gamepad played as the keys the game knows: the table of buttons, the left stick's pushes,
// the pads a browser reads once a frame, and SDL's game controllers end to end through a
// virtual pad (SDL's virtual joystick: a controller with SDL's own button layout).

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/sdl/SdlInput.hpp"

using namespace engine;

namespace {

TEST(GamepadMapping, EachButtonStandsForTheKeyOfItsMeaning) {
  const struct {
    PadButton button;
    Key key;
  } table[] = {
      {PadButton::DPadUp, Key::Up},       {PadButton::DPadDown, Key::Down}, {PadButton::DPadLeft, Key::Left},
      {PadButton::DPadRight, Key::Right}, {PadButton::A, Key::Enter},       {PadButton::B, Key::Escape},
      {PadButton::Start, Key::P},
  };
  for (const auto& row : table) EXPECT_EQ(Gamepad::keyFor(row.button), row.key) << static_cast<int>(row.button);
}

TEST(GamepadMapping, TheBrowsersStandardLayoutNamesItsButtons) {
  const struct {
    int index;
    std::optional<PadButton> button;
  } table[] = {
      {0, PadButton::A},         {1, PadButton::B},          {2, std::nullopt},       {3, std::nullopt},
      {8, std::nullopt},         {9, PadButton::Start},      {12, PadButton::DPadUp}, {13, PadButton::DPadDown},
      {14, PadButton::DPadLeft}, {15, PadButton::DPadRight}, {16, std::nullopt},      {-1, std::nullopt},
  };
  for (const auto& row : table) EXPECT_EQ(Gamepad::standardButton(row.index), row.button) << row.index;
}

// The stick presses once per push, along the way it is pushed furthest, and only after it came
// back near the centre does it press again.
TEST(GamepadStick, OnePressPerPushAlongTheStrongerAxis) {
  const struct {
    const char* what;
    std::vector<glm::vec2> moves;
    std::vector<std::optional<Key>> presses;
  } cases[] = {
      {"right and back", {{0.2f, 0}, {0.6f, 0}, {1, 0}, {0.4f, 0}, {0.1f, 0}}, {{}, Key::Right, {}, {}, {}}},
      {"up is y up", {{0, 0.9f}}, {Key::Up}},
      {"down", {{0.1f, -0.7f}}, {Key::Down}},
      {"left", {{-0.55f, 0.2f}}, {Key::Left}},
      {"the stronger axis wins", {{0.6f, -0.8f}}, {Key::Down}},
      {"resting off centre presses nothing", {{0.45f, 0.1f}, {0.49f, -0.4f}}, {{}, {}}},
      {"held over: one slide", {{0.9f, 0}, {0.9f, 0.1f}, {0.8f, 0}, {0.6f, 0}}, {Key::Right, {}, {}, {}}},
      {"not back far enough: no second press", {{0.9f, 0}, {0.35f, 0}, {0.9f, 0}}, {Key::Right, {}, {}}},
      {"back near the centre: ready again",
       {{0.9f, 0}, {0.25f, 0}, {0.9f, 0}, {0, 0}, {0, -1}},
       {Key::Right, {}, Key::Right, {}, Key::Down}},
      {"swung from right to left without the centre", {{1, 0}, {-1, 0}}, {Key::Right, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Gamepad::Stick stick;
    ASSERT_EQ(c.moves.size(), c.presses.size());
    for (std::size_t i = 0; i < c.moves.size(); ++i) EXPECT_EQ(stick.move(c.moves[i]), c.presses[i]) << "move " << i;
  }
}

class PadInput : public ::testing::Test {
 protected:
  Runtime rt_;
  SdlInput in_;
};

// A browser reads its pads once a frame: a button that went down since the last reading is a
// press in this frame only, one held is held, one let go is released.
TEST_F(PadInput, APolledPadPressesWhatWentDownSinceItsLastReading) {
  WindowInput::PadButtons held{};
  held[static_cast<std::size_t>(PadButton::A)] = true;
  in_.beginFrame();
  in_.padPolled(0, held, {0, 0});
  EXPECT_TRUE(Input::getKeyDown(Key::Enter));
  EXPECT_TRUE(Input::getKey(Key::Enter));
  in_.beginFrame();
  in_.padPolled(0, held, {0, 0});
  EXPECT_FALSE(Input::getKeyDown(Key::Enter)) << "held, not pressed again";
  EXPECT_TRUE(Input::getKey(Key::Enter));
  held = {};
  held[static_cast<std::size_t>(PadButton::Start)] = true;
  in_.beginFrame();
  in_.padPolled(0, held, {0, -0.9f});
  EXPECT_FALSE(Input::getKey(Key::Enter)) << "let go";
  EXPECT_TRUE(Input::getKeyDown(Key::P)) << "Start is the P key";
  EXPECT_TRUE(Input::getKeyDown(Key::Down)) << "the stick pushed down";
  EXPECT_FALSE(Input::getKey(Key::Down)) << "a push is a press, not a key held";
  in_.beginFrame();
  in_.padPolled(0, held, {0, -0.9f});
  EXPECT_FALSE(Input::getKeyDown(Key::Down));
  // Two pads keep apart: the second's A is a press although the first one's was let go.
  WindowInput::PadButtons other{};
  other[static_cast<std::size_t>(PadButton::B)] = true;
  in_.padPolled(1, other, {0, 0});
  EXPECT_TRUE(Input::getKeyDown(Key::Escape));
  // A pad that goes away lets go of what it held.
  in_.padRemoved(0);
  EXPECT_FALSE(Input::getKey(Key::P));
}

// SDL's game controller, end to end: a virtual pad is reported, opened, and its buttons and
// stick reach Input as keys.
class SdlPad : public PadInput {
 protected:
  void SetUp() override {
    // SDL drops a pad's events while no window of the process has the focus, and another test
    // of the same process may have left its offscreen window open: this pad talks to no window.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    in_.startGamepads();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) GTEST_SKIP() << "SDL's game controllers did not start";
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Coatwork test pad";
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(device_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    pump();
  }
  void TearDown() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    pump();
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
  }
  // A frame: SDL's events go to the input, as the window hands them over.
  void pump() {
    in_.beginFrame();
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) in_.handle(e);
  }
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    pump();
  }
  void axis(SDL_GameControllerAxis a, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, a, value);
    pump();
  }

  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(SdlPad, TheVirtualPadIsOpenedAndItsButtonsArriveAsKeys) {
  EXPECT_EQ(in_.openGamepads(), 1);
  const struct {
    SDL_GameControllerButton button;
    Key key;
  } table[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
      {SDL_CONTROLLER_BUTTON_A, Key::Enter},        {SDL_CONTROLLER_BUTTON_B, Key::Escape},
      {SDL_CONTROLLER_BUTTON_START, Key::P},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(row.button));
    button(row.button, true);
    EXPECT_TRUE(Input::getKeyDown(row.key));
    button(row.button, false);
    EXPECT_FALSE(Input::getKey(row.key));
  }
  // Buttons the game does not use press nothing.
  button(SDL_CONTROLLER_BUTTON_X, true);
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) EXPECT_FALSE(Input::getKeyDown(static_cast<Key>(k)));
}

TEST_F(SdlPad, TheLeftStickSlidesOncePerPushWithSdlsYDownTurnedUp) {
  axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away from the player: up
  EXPECT_TRUE(Input::getKeyDown(Key::Up));
  axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
  EXPECT_FALSE(Input::getKeyDown(Key::Up)) << "still the same push";
  axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  EXPECT_TRUE(Input::getKeyDown(Key::Right));
  axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  EXPECT_FALSE(Input::getKeyDown(Key::Right)) << "the right stick is not the painter's";
}

TEST_F(SdlPad, APadUnpluggedWhileHeldLetsGo) {
  button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  ASSERT_TRUE(Input::getKey(Key::Left));
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  SDL_JoystickDetachVirtual(device_);
  device_ = -1;
  pump();
  EXPECT_EQ(in_.openGamepads(), 0);
  EXPECT_FALSE(Input::getKey(Key::Left));
}

}  // namespace
