#pragma once
// The game window and its GL context, as the engine sees it whatever the platform: a System
// added first to the Runtime, whose beginFrame reads the platform's events into Input and
// Screen and whose endFrame writes a requested screenshot and presents the frame. The
// renderers draw into it through RenderSurface. The desktop backend is SdlWindow
// (engine/platform/sdl); a second platform gives its own subclass and the composition root
// creates it, with no change above the platform layer.
//
// Only one window exists at a time; Window::current() is it.

#include <glm/glm.hpp>
#include <string>

#include "engine/core/PixelBuffer.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/RenderSurface.hpp"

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
  // No visible window (SDL's offscreen driver on the desktop; must be chosen before video starts).
  bool offscreen = false;
  // Ask for GLES 3.0 first instead of desktop GL 3.3 core.
  bool preferGles = false;
};

class Window : public System, public RenderSurface {
 public:
  // The open window, or nullptr.
  static Window* current() { return current_; }

  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const char* name() const override { return "window"; }
  // Writes a requested screenshot (from the back buffer, before the swap), then swaps.
  void endFrame() override;

  // Size in window coordinates (points); differs from drawableSize on high-DPI screens.
  virtual glm::ivec2 windowSize() const = 0;
  virtual bool fullscreen() const = 0;
  virtual void setFullscreen(bool on) = 0;
  void toggleFullscreen() { setFullscreen(!fullscreen()); }

  // The next endFrame writes the finished frame to `path` as PNG (a later request in the same
  // frame replaces an earlier one). The outcome is logged and kept in lastScreenshotOk().
  void requestScreenshot(std::string path);
  bool screenshotPending() const { return !screenshotPath_.empty(); }
  bool lastScreenshotOk() const { return lastScreenshotOk_; }

  // The current back buffer (the frame drawn so far), rows top-down.
  virtual PixelBuffer readPixels() const = 0;
  // Presents the frame (endFrame does this; tools and benchmarks may call it directly).
  virtual void swap() = 0;

  // Writes top-down RGBA8 rows as a PNG; false (and a log line) when the file can't be written.
  static bool writePng(const std::string& path, const PixelBuffer& pixels);

 protected:
  // A backend constructs its window only once it can be opened: the new one becomes current.
  Window();

 private:
  static inline Window* current_ = nullptr;
  std::string screenshotPath_;
  bool lastScreenshotOk_ = false;
};

}  // namespace engine
