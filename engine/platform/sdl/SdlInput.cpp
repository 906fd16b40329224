/*
 * Translates SDL events into calls on the WindowInput base, which receives the mouse, finger, key,
 * gamepad and focus changes. handle() is the single entry for events; mapKey() and padButtonFor()
 * narrow SDL's codes to those the game knows, and an unmapped code makes handle() return false.
 * Open pads and their last stick positions are kept by joystick instance id, from the added event
 * until the removed one.
 */
#include "engine/platform/sdl/SdlInput.hpp"

#include <SDL.h>

#include <algorithm>

#include <optional>
#include <string>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

// Works on keycodes, which follow the keyboard layout, so Key::W is the key that types w and not a
// fixed position.
std::optional<Key> mapKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_ESCAPE: return Key::Escape;
    // Android's back button arrives as AC Back; the game treats it as Escape.
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_F11: return Key::F11;
    case SDLK_a: return Key::A;
    case SDLK_d: return Key::D;
    case SDLK_s: return Key::S;
    case SDLK_w: return Key::W;
    case SDLK_r: return Key::R;
    case SDLK_n: return Key::N;
    case SDLK_p: return Key::P;
    default: return std::nullopt;
  }
}

// An axis as -1 ... 1.
float axis(Sint16 value) { return std::max(-1.0f, static_cast<float>(value) / 32767.0f); }

}  // namespace

SdlInput::~SdlInput() {
  // Pads are closed while the subsystem still runs. It is quit only if startGamepads() succeeded
  // here, because SDL counts each start against a quit.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::startGamepads() {
  if (started_) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::warning("input", std::string("no gamepads: SDL's game controllers could not start: ") + SDL_GetError());
    // started_ stays false, so a later call tries again.
    return;
  }
  started_ = true;
}

std::optional<PadButton> SdlInput::padButtonFor(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
    default: return std::nullopt;
  }
}

bool SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // In an added event "which" is a device index, good only for opening; the events that follow
      // carry the instance id, hence the lookup below.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad) {
        Log::warning("input", std::string("a gamepad could not be opened: ") + SDL_GetError());
        return true;
      }
      const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      if (auto it = pads_.find(id); it != pads_.end()) {
        // Opening a pad again returns the same controller with its reference count raised, so this
        // close drops only the extra reference.
        SDL_GameControllerClose(pad);  // already open: SDL reports the pads present twice
        return true;
      }
      pads_[id] = pad;
      const char* name = SDL_GameControllerName(pad);
      Log::info("input", std::string("gamepad connected: ") + (name ? name : "unnamed"));
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const int id = e.cdevice.which;  // the instance id here
      if (auto it = pads_.find(id); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        // The stick position goes with the pad, and padRemoved() lets the base class drop what it
        // holds for that id.
        stick_.erase(id);
        padRemoved(id);
        Log::info("input", "gamepad removed");
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto b = padButtonFor(e.cbutton.button)) {
        padButton(e.cbutton.which, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
      }
      return false;
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return false;
      // SDL reports one axis per event, so the other is remembered here: x at 16384 and then y at
      // -32767 gives about (0.5, 0) and then (0.5, 1).
      glm::vec2& p = stick_[e.caxis.which];
      // SDL's y grows downwards; the stick's is up.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        p.x = axis(e.caxis.value);
      else
        p.y = -axis(e.caxis.value);
      padStick(e.caxis.which, p);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      // SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID; the flag is passed on
      // so the base can tell them from a real mouse.
      mouseButton(e.type == SDL_MOUSEBUTTONDOWN, glm::vec2(e.button.x, e.button.y),
                  e.button.which == SDL_TOUCH_MOUSEID);
      return true;
    case SDL_MOUSEMOTION:
      mouseMove(glm::vec2(e.motion.x, e.motion.y), e.motion.which == SDL_TOUCH_MOUSEID);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (auto k = mapKey(e.key.keysym.sym)) {
        // Repeats from a held key are passed on with their flag, not dropped here.
        key(*k, e.type == SDL_KEYDOWN, e.key.repeat != 0);
        return true;
      }
      return false;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      // Finger positions are fractions of the window, 0 to 1, unlike the mouse's window
      // coordinates. A motion arrives with both the down and up flags false.
      finger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN, e.type == SDL_FINGERUP, glm::vec2(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focusLost();
        return true;
      }
      return false;
    default: return false;
  }
}

}  // namespace engine
