#pragma once
// The browser's window: a WebGL 2 context on the page's canvas. Its drawing buffer follows the
// canvas's CSS size times the device pixel ratio, so the game draws at the screen's own
// resolution; Screen's density is that ratio times 160 on a touch screen (the CSS pixel of a
// phone's browser is Android's density-independent pixel) and times 96 with a mouse (the CSS
// inch). beginFrame reads the browser's events since the last frame into Input (WebInput).
// The frame is presented when the browser's animation frame ends, so swap() does nothing.

#include <memory>
#include <string>

#include "engine/platform/Window.hpp"
#include "engine/platform/web/WebInput.hpp"

namespace engine {

class WebWindow final : public Window {
 public:
  // The canvas the page gives the game.
  static constexpr const char* canvasSelector = "#canvas";

  // Opens the context. Returns nullptr, with a "window: ..." log line, when a window is
  // already open or the browser offers no WebGL 2 on the canvas.
  static std::unique_ptr<WebWindow> create(const WindowOptions& options = {});
  ~WebWindow() override;

  // The drawing buffer's size, Screen's size and density, then the events into Input.
  void beginFrame() override;

  glm::ivec2 drawableSize() const override { return drawable_; }
  glm::ivec2 windowSize() const override;
  void makeCurrent() override;
  bool isGles() const override { return true; }
  const std::string& contextDescription() const override { return description_; }
  bool fullscreen() const override;
  // The page is never minimised as a window is: the browser stops calling animation frames for a
  // hidden tab, and the main loop with them.
  bool hidden() const override { return false; }
  void waitForEvents(double /*seconds*/) override {}
  // The canvas fills what the page gives it; there is no desktop to fit.
  std::optional<WindowRect> usableArea() const override { return std::nullopt; }
  // Asks the browser for fullscreen (it grants it only within a press or key event).
  void setFullscreen(bool on) override;
  PixelBuffer readPixels() const override;
  void swap() override {}

  WebInput& input() { return input_; }

  // Screen density for a device pixel ratio and pointer kind.
  static float dpiFor(double devicePixelRatio, bool coarsePointer);

 private:
  WebWindow();
  void refreshScreen();

  int context_ = 0;
  glm::ivec2 drawable_{1, 1};
  bool coarse_ = false;  // a touch screen, asked once when the window opens
  std::string description_;
  WebInput input_;
};

}  // namespace engine
