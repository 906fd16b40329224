#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context, or GLES 3.0 where that is what
// the driver offers. Its beginFrame reads SDL's events into Input (through SdlInput) and the
// drawable's size and density into Screen; F11 toggles fullscreen.
//
// Offscreen runs (tests, benchmarks, captures on a machine without a display) use SDL's
// offscreen video driver: set WindowOptions::offscreen or SDL_VIDEODRIVER=offscreen.

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/platform/Window.hpp"
#include "engine/platform/sdl/SdlInput.hpp"

struct SDL_Window;

namespace engine {

class SdlWindow final : public Window {
 public:
  // Opens the window and its GL context. Returns nullptr, with a "window: ..." log line,
  // when a window is already open, or SDL video or every GL context kind is unavailable.
  static std::unique_ptr<SdlWindow> create(const WindowOptions& options = {});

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
  PixelBuffer readPixels() const override;
  void swap() override;

  SdlInput& input() { return input_; }

 private:
  SdlWindow() = default;
  void refreshScreen();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  std::string description_;
  SdlInput input_;
};

}  // namespace engine
