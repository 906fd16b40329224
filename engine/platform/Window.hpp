#pragma once
// The game window and its GL context, as the engine sees it whatever the platform: a System
// added first to the Runtime, whose beginFrame reads the platform's events into Input and
// Screen and whose endFrame writes a requested screenshot and presents the frame. The
// renderers draw into it through RenderSurface. The desktop backend is SdlWindow
// (engine/platform/sdl); a second platform gives its own subclass and the composition root
// creates it, with no change above the platform layer.
//
// While the window is hidden or minimised (hidden()), the runtime draws no frames and waits
// in waitForEvents until it can be seen again.
//
// Only one window exists at a time; Window::current() is it.

#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/core/PixelBuffer.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/WindowPlacement.hpp"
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
  // Multisampled edges: this many samples where the context offers them (0 or 1: none; the
  // game asks for 4 on a graphics card, see AppConfig::samples).
  int samples = 0;
  // Whether `samples` holds on a software renderer too (Mesa's llvmpipe, SwiftShader), which
  // pays for every sample on the CPU. When not, the window asks the driver first, in a hidden
  // context of its own, and opens without multisampling on a software renderer.
  bool samplesOnSoftware = true;
  // The size was asked for (--window): it wins over a remembered or fitted one.
  bool sizeRequested = false;
  // Open where the window was left last time (WindowPlacement), sized to fit the display, and
  // remember where it is left this time. Off for offscreen windows, tests and tools.
  bool rememberPlacement = false;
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
  // A frame is drawn whatever its picture when it is the first, when a screenshot waits for it,
  // and after the window was uncovered or resized (what it showed is gone).
  bool prepare() override;

  // Size in window coordinates (points); differs from drawableSize on high-DPI screens.
  virtual glm::ivec2 windowSize() const = 0;
  virtual bool fullscreen() const = 0;
  // Nothing of the window can be seen: it is hidden or minimised.
  virtual bool hidden() const = 0;
  // Waits up to `seconds` for the platform's events and handles them as beginFrame would
  // (a window shown again, a request to quit).
  virtual void waitForEvents(double seconds) = 0;
  // The usable area (without panels and docks) of the display the window is on, in points;
  // none when the platform does not say.
  virtual std::optional<WindowRect> usableArea() const = 0;
  // The number of samples per pixel of the drawable (1: no multisampling).
  virtual int samples() const { return 1; }
  bool asleep() const override { return hidden(); }
  void waitWhileAsleep(double seconds) override { waitForEvents(seconds); }
  virtual void setFullscreen(bool on) = 0;
  void toggleFullscreen() { setFullscreen(!fullscreen()); }

  // The next endFrame writes the finished frame to `path` as PNG (a later request in the same
  // frame replaces an earlier one). The outcome is logged and kept in lastScreenshotOk().
  void requestScreenshot(std::string path);
  // Arms a screenshot for the frame in which the game asks to quit, should it quit before a
  // requested one is taken: so a run that ends early (an autoplay done before its frame count)
  // still leaves a picture of its last frame.
  void requestScreenshotOnQuit(std::string path);
  bool screenshotPending() const { return !screenshotPath_.empty(); }
  bool lastScreenshotOk() const { return lastScreenshotOk_; }

  // The current back buffer (the frame drawn so far), rows top-down.
  virtual PixelBuffer readPixels() const = 0;
  // Presents the frame (endFrame does this; tools and benchmarks may call it directly).
  virtual void swap() = 0;

  // Why a screenshot may not be written at `path`, or none when it may: only a new file or a
  // regular file is replaced, never a link, a folder, a device or a pipe.
  static std::optional<std::string> unusableScreenshotTarget(const std::string& path);
  // Writes top-down RGBA8 rows as a PNG to a new or regular file; false (and a log line) when
  // the file can't be written or the target is anything else.
  static bool writePng(const std::string& path, const PixelBuffer& pixels);

 protected:
  // A backend constructs its window only once it can be opened: the new one becomes current.
  Window();
  // What the window showed is gone: the next frame is drawn.
  void mustRedraw() { redraw_ = true; }

 private:
  static inline Window* current_ = nullptr;
  std::string screenshotPath_;
  std::string quitScreenshotPath_;
  bool lastScreenshotOk_ = false;
  bool redraw_ = true;
};

}  // namespace engine
