#pragma once
// The game window and its OpenGL context (3.3 core, or GLES 3.0 where that is what the
// driver offers). The window is a System added first to the Runtime: its beginFrame reads
// the window's events into Input and Screen, its endFrame writes a requested screenshot and
// presents the frame. Everything the renderers and the UI draw goes into this context;
// `makeCurrent` restores it when other code has switched.
//
// Offscreen runs (tests, benchmarks, captures on a machine without a display) use SDL's
// offscreen video driver: set WindowOptions::offscreen or SDL_VIDEODRIVER=offscreen.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Runtime.hpp"
#include "engine/platform/SdlInput.hpp"
#include "engine/render/PixelBuffer.hpp"

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "Coatwork";
  // Window size in points; portrait phone proportions by default.
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  bool resizable = true;
  // Swap interval 1 when the driver allows it.
  bool vsync = true;
  // No visible window: SDL's offscreen driver (must be chosen before SDL starts video).
  bool offscreen = false;
  // Ask for GLES 3.0 first instead of desktop GL 3.3 core.
  bool preferGles = false;
};

class Window final : public System {
 public:
  // Opens the window and its GL context. Returns nullptr, with a "window: ..." log line,
  // when SDL video or every GL context kind is unavailable.
  static std::unique_ptr<Window> create(const WindowOptions& options = {});
  // The open window, or nullptr.
  static Window* current() { return current_; }

  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const char* name() const override { return "window"; }
  // Input::beginFrame, then every pending SDL event into Input; Screen size and dpi.
  void beginFrame() override;
  // Writes a requested screenshot (from the back buffer, before the swap), then swaps.
  void endFrame() override;

  // Size of the GL drawable in pixels (what Screen::width/height report).
  glm::ivec2 drawableSize() const;
  // Size in window coordinates (points).
  glm::ivec2 windowSize() const;
  void makeCurrent();
  bool isGles() const { return gles_; }
  // "OpenGL 3.3 core" style text with the driver's version and renderer, for logs.
  const std::string& contextDescription() const { return description_; }

  bool fullscreen() const;
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen()); }

  // The next endFrame writes the finished frame to `path` as PNG (a later request in the same
  // frame replaces an earlier one). The outcome is logged and kept in lastScreenshotOk().
  void requestScreenshot(std::string path);
  bool screenshotPending() const { return !screenshotPath_.empty(); }
  bool lastScreenshotOk() const { return lastScreenshotOk_; }

  // The current back buffer (the frame drawn so far), rows top-down.
  PixelBuffer readPixels() const;
  // Presents the frame (endFrame does this; tools and benchmarks may call it directly).
  void swap();

  SdlInput& input() { return input_; }

  // Writes top-down RGBA8 rows as a PNG; false (and a log line) when the file can't be written.
  static bool writePng(const std::string& path, const PixelBuffer& pixels);

 private:
  Window() = default;
  void refreshScreen();

  static inline Window* current_ = nullptr;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  std::string description_;
  SdlInput input_;
  std::string screenshotPath_;
  bool lastScreenshotOk_ = false;
};

}  // namespace engine
