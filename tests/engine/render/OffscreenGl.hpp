#pragma once
// The offscreen window that the GL tests of this process share. SDL's offscreen driver with
// Mesa gives a real GL context without a display; where even that is missing, tests skip.

#include <cstdlib>
#include <memory>

#include "engine/platform/sdl/SdlWindow.hpp"

namespace rendertest {

constexpr int windowWidth = 160;
constexpr int windowHeight = 240;

// The open window (ours, or one another test opened), or nullptr when none can be made.
inline engine::Window* offscreenWindow() {
  static std::unique_ptr<engine::SdlWindow> owned;
  static bool tried = false;
  if (engine::Window::current()) return engine::Window::current();
  if (!tried) {
    tried = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.width = windowWidth;
    options.height = windowHeight;
    owned = engine::SdlWindow::create(options);
  }
  return owned.get();
}

}  // namespace rendertest
