#include "engine/platform/sdl/SdlWindow.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/GlReadback.hpp"

namespace engine {

namespace {

struct ContextKind {
  bool gles;
  int major;
  int minor;
};

void setContextAttributes(const ContextKind& kind) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
  if (!kind.gles) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const WindowOptions& options) {
  if (Window::current()) {
    Log::error("window", "a window is already open; only one is supported");
    return nullptr;
  }
  if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Phones report fingers; the desktop mouse should not turn into touches behind our back.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::error("window", std::string("SDL video could not start: ") + SDL_GetError());
    return nullptr;
  }

  std::unique_ptr<SdlWindow> w(new SdlWindow());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  const ContextKind desktop{false, 3, 3};
  const ContextKind es{true, 3, 0};
  const ContextKind order[2] = {options.preferGles ? es : desktop, options.preferGles ? desktop : es};
  std::string failures;
  for (const ContextKind& kind : order) {
    setContextAttributes(kind);
    // The window's pixel format depends on the attributes, so each attempt gets a new one.
    SDL_Window* sdlWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!sdlWindow) {
      failures += std::string(" window: ") + SDL_GetError() + ";";
      continue;
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
      failures += std::string(kind.gles ? " GLES 3.0: " : " GL 3.3 core: ") + SDL_GetError() + ";";
      SDL_DestroyWindow(sdlWindow);
      continue;
    }
    w->window_ = sdlWindow;
    w->context_ = context;
    w->gles_ = !epoxy_is_desktop_gl();
    break;
  }
  if (!w->window_) {
    Log::error("window", "no OpenGL context could be created:" + failures);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }

  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  w->description_ = std::string(w->gles_ ? "GLES " : "GL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?");
  if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) {
    // Without vsync the runtime's frame pacing alone keeps the frame rate.
    Log::info("window", "vsync is not available on this driver");
  } else if (!options.vsync) {
    SDL_GL_SetSwapInterval(0);
  }
  w->refreshScreen();
  Log::info("window", "opened " + std::to_string(w->drawableSize().x) + "x" + std::to_string(w->drawableSize().y) +
                          " (" + SDL_GetCurrentVideoDriver() + ", " + w->description_ + ")");
  return w;
}

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 SdlWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void SdlWindow::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlWindow::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::warning("window", std::string("fullscreen could not be changed: ") + SDL_GetError());
  }
  refreshScreen();
}

void SdlWindow::refreshScreen() {
  const glm::ivec2 drawable = drawableSize();
  input_.setSizes(windowSize(), drawable);
  Screen::setSize(drawable.x, drawable.y);
  float ddpi = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) ddpi = 0.0f;
  Screen::setDpi(ddpi);
}

void SdlWindow::beginFrame() {
  // Every frame, not only on resize events: a Runtime created after the window resets Screen.
  refreshScreen();
  input_.beginFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      if (Runtime* rt = Runtime::current()) rt->requestQuit();
      continue;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshScreen();
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) toggleFullscreen();
    input_.handle(e);
  }
}

PixelBuffer SdlWindow::readPixels() const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return readGlFramebuffer(drawableSize());
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
