#pragma once
// The offscreen window that the GL tests of this process share. SDL's offscreen driver with
// Mesa gives a real GL context without a display; where even that is missing, tests skip.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlWindow.hpp"

namespace rendertest {

constexpr int windowWidth = 160;
constexpr int windowHeight = 240;

// The open window (ours, or one another test opened), or nullptr when none can be made.
inline engine::Window* offscreenWindow() {
  // ctest hands each test its labels (tests/Labels.cmake): a test that opens a window is
  // labelled so, for the quick loop leaves those out.
  if (const char* labels = std::getenv("COATWORK_TEST_LABELS")) {
    if (std::string(labels).find("window") == std::string::npos) {
      ADD_FAILURE() << "this test opens a window: name it or its suite in tests/Labels.cmake (window)";
    }
  }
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

// Why a GL test skips where offscreenWindow() gives none.
constexpr const char* noGlContext = "no GL context can be created here (needs SDL's offscreen driver and Mesa)";

// The shared window with its context current and a frame begun (so that Screen follows the
// window again after a Runtime reset it), or nullptr when none can be made.
inline engine::Window* offscreenFrame() {
  engine::Window* window = offscreenWindow();
  if (!window) return nullptr;
  window->makeCurrent();
  window->beginFrame();
  return window;
}

}  // namespace rendertest
