/*
 * Translates SDL events into the calls mouseButton, mouseMove, key, finger and focusLost. handle()
 * returns true only when it passed an event on, so the caller can tell which events were left
 * unused. Keys go through mapKey(), where a key without a mapping counts as unused.
 */
#include "engine/platform/sdl/SdlInput.hpp"

#include <SDL.h>

#include <optional>

namespace engine {

namespace {

// These are keycodes, which follow the keyboard layout, so the letters match what is printed on
// the keys and not their positions.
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

}  // namespace

bool SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      // SDL can also report a touch as a mouse event under this special id; the flag passes that
      // on so a touch can be told from a real mouse.
      mouseButton(e.type == SDL_MOUSEBUTTONDOWN, glm::vec2(e.button.x, e.button.y),
                  e.button.which == SDL_TOUCH_MOUSEID);
      return true;
    case SDL_MOUSEMOTION:
      mouseMove(glm::vec2(e.motion.x, e.motion.y), e.motion.which == SDL_TOUCH_MOUSEID);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (auto k = mapKey(e.key.keysym.sym)) {
        // Holding a key sends repeated key-down events, marked by the last argument.
        key(*k, e.type == SDL_KEYDOWN, e.key.repeat != 0);
        return true;
      }
      return false;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      // SDL gives finger positions as fractions of the window, 0 to 1, while the mouse positions
      // above are in window coordinates. A motion event sets neither flag.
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
