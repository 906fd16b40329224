#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context, or GLES 3.0 where that is what
// the driver offers. Its beginFrame reads SDL's events into Input (through SdlInput) and the
// drawable's size and density into Screen; F11 toggles fullscreen and Ctrl+Q quits (on the
// desktop platform). Hidden or minimised, it reports itself asleep and the runtime waits in
// SDL_WaitEventTimeout instead of drawing.
//
// The window asks for multisampling (WindowOptions::samples) and opens without it where no
// context offers it, or on a software renderer unless WindowOptions::samplesOnSoftware. With rememberPlacement it opens
// where it was left (WindowPlacement), fitted to the display's usable area the first time, and stores its place, size
// and fullscreen in the preference store when the runtime shuts down. SDL's fallback to its offscreen driver when no
// display can be reached is refused unless it was asked for.
//
// Offscreen runs (tests, benchmarks, captures on a machine without a display) use SDL's
// offscreen video driver: set WindowOptions::offscreen or SDL_VIDEODRIVER=offscreen.

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Window.hpp"
#include "engine/platform/WindowPlacement.hpp"
#include "engine/platform/sdl/SdlInput.hpp"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlWindow final : public Window {
 public:
  // Opens the window and its GL context. Returns nullptr, with a "window: ..." log line,
  // when a window is already open, or SDL video or every GL context kind is unavailable.
  static std::unique_ptr<SdlWindow> create(const WindowOptions& options = {});
  // A message box for a player who started the game from the desktop and sees no terminal,
  // shown before any window opens; it waits for the player's OK. False when no display can
  // show one (nothing is shown then).
  static bool showMessage(const std::string& title, const std::string& text);

  ~SdlWindow() override;

  // Input::beginFrame, then every pending SDL event into Input; Screen size and dpi.
  void beginFrame() override;

  glm::ivec2 drawableSize() const override;
  glm::ivec2 windowSize() const override;
  void makeCurrent() override;
  bool isGles() const override { return gles_; }
  const std::string& contextDescription() const override { return description_; }
  bool fullscreen() const override;
  void setFullscreen(bool on) override;
  bool hidden() const override;
  void waitForEvents(double seconds) override;
  bool waitForInput(double seconds) override;
  int displayRefreshRate() const override { return refreshRate_; }
  std::optional<WindowRect> usableArea() const override;
  int samples() const override { return samples_; }
  void shutdown() override;
  PixelBuffer readPixels() const override;
  void swap() override;

  SdlInput& input() { return input_; }
  // The SDL window itself, for tests and tools that drive it.
  SDL_Window* sdlWindow() const { return window_; }

 private:
  SdlWindow() = default;
  void refreshScreen();
  void handleEvent(const SDL_Event& e);
  WindowRect currentRect() const;
  // Moves the window, once it is framed, to `asked` (its own area's corner), or as near as
  // keeps its whole frame on the usable area.
  void settlePlace(glm::ivec2 asked);
  // What the window manager draws around the window now (nothing before it is framed).
  WindowPlacement::Frame frame() const;
  // Maximised on the screen: the window manager's word on X11, SDL's flag elsewhere.
  bool maximized() const;
  // Asks the window manager to maximise the window and waits, briefly, until it has.
  void maximize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  std::string description_;
  SdlInput input_;
  int samples_ = 1;
  int refreshRate_ = 0;  // of the display the window is on; 0 when SDL does not know
  bool remember_ = false;
  WindowRect windowed_;           // the last place and size as a plain window
  WindowPlacement::Frame frame_;  // and the frame around it then
  // Opened fullscreen: where the window goes the first time it leaves fullscreen.
  std::optional<glm::ivec2> placeWhenWindowed_;
};

}  // namespace engine
