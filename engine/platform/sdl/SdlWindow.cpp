#include "engine/platform/sdl/SdlWindow.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/core/DrawPace.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/sdl/X11WindowState.hpp"
#include "engine/render/Gl.hpp"
#include "engine/render/GlReadback.hpp"

namespace engine {

namespace {

struct ContextKind {
  bool gles;
  int major;
  int minor;
};

void setContextAttributes(const ContextKind& kind, int samples) {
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
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

// SDL falls back to its offscreen (or dummy) driver when no display can be reached; that is
// only wanted when it was asked for.
bool driverWithoutDisplay(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
bool askedFor(const char* driver) {
  const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return hint && driver && std::string_view(hint).find(driver) != std::string_view::npos;
}

std::vector<WindowRect> usableAreas() {
  std::vector<WindowRect> areas;
  const int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) areas.push_back({r.x, r.y, r.w, r.h});
  }
  return areas;
}

// The game's icon (assets/UI/AppIcon.png) on the window; nothing, with a log line, when
// it does not load.
void setIcon(SDL_Window* window) {
  const std::string file = (Resources::root() / "UI" / "AppIcon.png").string();
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    Log::warning("window", "no window icon: " + file + " does not load");
    return;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface) {
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
  }
  stbi_image_free(pixels);
}

// The renderer a context of this kind would get, from a hidden window of its own; "" when
// none can be made.
std::string probeRenderer(const ContextKind& kind) {
  setContextAttributes(kind, 0);
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return {};
  std::string renderer;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    renderer = name ? name : "";
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return renderer;
}

}  // namespace

bool SdlWindow::showMessage(const std::string& title, const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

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

  const char* driver = SDL_GetCurrentVideoDriver();
  if (!options.offscreen && driverWithoutDisplay(driver) && !askedFor(driver)) {
    Log::error("window",
               "no display was found (is DISPLAY or WAYLAND_DISPLAY set?); run with --headless, or with "
               "SDL_VIDEODRIVER=offscreen to draw without a display");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // An offscreen driver's display is made up: nothing to fit to or to remember.
  const bool realDisplay = !driverWithoutDisplay(driver);

  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->input_.startGamepads();
  w->remember_ = options.rememberPlacement && realDisplay && !options.sizeRequested;
  const WindowPlacement::Choice place = WindowPlacement::choose(
      {options.width, options.height},
      options.sizeRequested || !options.rememberPlacement || !realDisplay
          ? std::optional<glm::ivec2>(glm::ivec2(options.width, options.height))
          : std::nullopt,
      w->remember_ ? WindowPlacement::load() : std::nullopt, realDisplay ? usableAreas() : std::vector<WindowRect>{});
  if (place.restored) Log::info("window", "restored where it was left");
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen || place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int x = place.position ? place.position->x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = place.position ? place.position->y : static_cast<int>(SDL_WINDOWPOS_CENTERED);

  const ContextKind desktop{false, 3, 3};
  const ContextKind es{true, 3, 0};
  const ContextKind order[2] = {options.preferGles ? es : desktop, options.preferGles ? desktop : es};
  std::string failures;
  int asked = options.samples;
  if (asked > 1 && !options.samplesOnSoftware) {
    // A software renderer draws every sample on the CPU: there the edges go without.
    const std::string renderer = probeRenderer(order[0]);
    if (isSoftwareRenderer(renderer.c_str())) {
      Log::info("window", "no multisampling on the software renderer " + renderer + " (--samples " +
                              std::to_string(asked) + " asks for it)");
      asked = 0;
    }
  }
  // Multisampled first where asked for; every kind again without it when no context has it.
  std::vector<int> sampleCounts{0};
  if (asked > 1) sampleCounts.insert(sampleCounts.begin(), asked);
  for (const int samples : sampleCounts) {
    for (const ContextKind& kind : order) {
      setContextAttributes(kind, samples);
      // The window's pixel format depends on the attributes, so each attempt gets a new one.
      SDL_Window* sdlWindow =
          SDL_CreateWindow(options.title.c_str(), x, y, std::max(place.size.x, 1), std::max(place.size.y, 1), flags);
      if (!sdlWindow) {
        failures += std::string(" window: ") + SDL_GetError() + ";";
        continue;
      }
      SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
      if (!context) {
        failures += std::string(kind.gles ? " GLES 3.0" : " GL 3.3 core") + (samples > 1 ? " multisampled: " : ": ") +
                    SDL_GetError() + ";";
        SDL_DestroyWindow(sdlWindow);
        continue;
      }
      w->window_ = sdlWindow;
      w->context_ = context;
      w->gles_ = !epoxy_is_desktop_gl();
      break;
    }
    if (w->window_) break;
  }
  if (!w->window_) {
    Log::error("window", "no OpenGL context could be created:" + failures);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }

  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  w->description_ =
      std::string(w->gles_ ? "GLES " : "GL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?");
  if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) {
    // Without vsync the runtime's frame pacing alone keeps the frame rate.
    Log::info("window", "vsync is not available on this driver");
  } else if (!options.vsync) {
    SDL_GL_SetSwapInterval(0);
  }
  int buffers = 0, samples = 0;
  if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers) == 0 && buffers > 0 &&
      SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples) == 0 && samples > 1) {
    w->samples_ = samples;
    glEnable(GL_MULTISAMPLE);
  }
  if (asked > 1 && w->samples_ <= 1) Log::info("window", "multisampling is not available; edges are drawn without it");
  if (realDisplay) setIcon(w->window_);
  // Put where it was chosen (a remembered place too), the whole frame kept on the usable area:
  // its frame may differ from the one it had (another theme or window manager).
  const bool opensFullscreen = options.fullscreen || place.fullscreen;
  if (realDisplay && place.position && !opensFullscreen) w->settlePlace(*place.position);
  if (opensFullscreen && place.position) {
    // Its windowed place is where it goes when fullscreen is left (and what is kept if the
    // game is left in fullscreen), not the screen it covers; the window manager, which never
    // framed it there, is shown that place when it leaves.
    w->windowed_ = {place.position->x, place.position->y, place.size.x, place.size.y};
    w->frame_ = place.frame;
    if (realDisplay) w->placeWhenWindowed_ = place.position;
  } else {
    w->windowed_ = w->currentRect();
    w->frame_ = w->frame();
  }
  // Maximised once it stands in its windowed place, which it goes back to when restored.
  if (realDisplay && place.maximized && !opensFullscreen) w->maximize();
  w->refreshScreen();
  Log::info("window", "opened " + std::to_string(w->drawableSize().x) + "x" + std::to_string(w->drawableSize().y) +
                          " (" + SDL_GetCurrentVideoDriver() + ", " + w->description_ +
                          (w->samples_ > 1 ? ", " + std::to_string(w->samples_) + " samples" : "") + ")");
  if (realDisplay) {
    // Where it is and what the manager drew around it: the first thing to read when a window
    // opens in the wrong place.
    const WindowRect& r = w->windowed_;
    const WindowPlacement::Frame& f = w->frame_;
    const char* state = w->fullscreen()  ? "fullscreen; windowed, placed at "
                        : w->maximized() ? "maximised; windowed, placed at "
                                         : "placed at ";
    Log::info("window", std::string(state) + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                            std::to_string(r.width) + "x" + std::to_string(r.height) + ", frame " +
                            std::to_string(f.top) + "/" + std::to_string(f.left) + "/" + std::to_string(f.bottom) +
                            "/" + std::to_string(f.right) + " (top/left/bottom/right)");
  }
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
  } else if (!on && placeWhenWindowed_) {
    settlePlace(*placeWhenWindowed_);
    placeWhenWindowed_.reset();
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
  SDL_DisplayMode mode;
  refreshRate_ = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

void SdlWindow::beginFrame() {
  // Every frame, not only on resize events: a Runtime created after the window resets Screen.
  refreshScreen();
  input_.beginFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e);
}

void SdlWindow::handleEvent(const SDL_Event& e) {
  if (e.type == SDL_QUIT) {
    if (Runtime* rt = Runtime::current()) rt->requestQuit();
    return;
  }
  if (e.type == SDL_WINDOWEVENT) {
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshScreen();
    // Uncovered, resized or shown again: what the window showed is gone.
    switch (e.window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED: mustRedraw(); break;
      default: break;
    }
    if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      // Only a plain window's place is worth remembering; fullscreen is remembered apart.
      const Uint32 f = SDL_GetWindowFlags(window_);
      if (!(f & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_HIDDEN)) &&
          !maximized()) {
        windowed_ = currentRect();
        frame_ = frame();
      }
    }
  }
  // What the player does is answered at the display's rate.
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_TEXTINPUT: DrawPace::full(); break;
    default: break;
  }
  if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
    if (e.key.keysym.sym == SDLK_F11) toggleFullscreen();
    // Ctrl+Q quits on the desktop; Escape keeps its meaning in the game.
    if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL) && !Device::isMobile()) {
      if (Runtime* rt = Runtime::current()) rt->requestQuit();
    }
  }
  input_.handle(e);
}

bool SdlWindow::hidden() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void SdlWindow::waitForEvents(double seconds) {
  SDL_Event e;
  const int ms = std::clamp(static_cast<int>(seconds * 1000.0), 0, 60000);
  if (SDL_WaitEventTimeout(&e, ms)) {
    handleEvent(e);
    while (SDL_PollEvent(&e)) handleEvent(e);
  }
}

bool SdlWindow::waitForInput(double seconds) {
  // Without an event to fill in, SDL leaves what arrives in the queue for beginFrame.
  const int ms = std::clamp(static_cast<int>(seconds * 1000.0), 0, 60000);
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
  return true;
}

std::optional<WindowRect> SdlWindow::usableArea() const {
  const int display = SDL_GetWindowDisplayIndex(window_);
  SDL_Rect r;
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &r) != 0) return std::nullopt;
  return WindowRect{r.x, r.y, r.w, r.h};
}

void SdlWindow::settlePlace(glm::ivec2 asked) {
  // The window manager frames the window when it maps it; the frame's size and where the
  // window landed arrive as events. Without a manager no frame ever comes, hence the limit.
  for (int i = 0; i < 25 && frame() == WindowPlacement::Frame{}; ++i) {
    SDL_PumpEvents();
    SDL_Delay(10);
  }
  SDL_PumpEvents();
  const WindowPlacement::Frame around = frame();
  WindowRect r = currentRect();
  glm::ivec2 wanted = asked;
  // The whole frame, the title bar above all, on the usable area.
  if (const auto area = usableArea())
    wanted = WindowPlacement::keptOn({asked.x, asked.y, r.width, r.height}, around, *area);
  // The place SDL_CreateWindow was given is the frame's corner under a reparenting manager
  // (openbox) and the window's own without one, while SDL_SetWindowPosition places the
  // window's own area, allowing for the frame it has been told of; the latter is what
  // SDL_GetWindowPosition reports and the store keeps. So once framed, the window is moved
  // to its place; a manager that still puts it elsewhere has the miss taken back once.
  glm::ivec2 request = wanted;
  for (int attempt = 0; attempt < 2 && glm::ivec2(r.x, r.y) != wanted; ++attempt) {
    // SDL waits for the manager to move it and reads where it went.
    SDL_SetWindowPosition(window_, request.x, request.y);
    SDL_PumpEvents();
    r = currentRect();
    request = WindowPlacement::corrected(wanted, request, {r.x, r.y});
  }
  if (glm::ivec2(r.x, r.y) != wanted)
    Log::info("window", "the window manager put the window at " + std::to_string(r.x) + "," + std::to_string(r.y) +
                            " instead of " + std::to_string(wanted.x) + "," + std::to_string(wanted.y));
}

WindowPlacement::Frame SdlWindow::frame() const {
  WindowPlacement::Frame f;
  if (SDL_GetWindowBordersSize(window_, &f.top, &f.left, &f.bottom, &f.right) != 0) return {};
  return f;
}

WindowRect SdlWindow::currentRect() const {
  WindowRect r;
  SDL_GetWindowPosition(window_, &r.x, &r.y);
  SDL_GetWindowSize(window_, &r.width, &r.height);
  return r;
}

bool SdlWindow::maximized() const {
  // SDL drops its maximised flag when a maximised window comes back from being minimised
  // (it takes the mapping for a restore); the manager, where it can be asked, knows better.
  if (const std::optional<bool> managed = x11::maximized(window_)) return *managed;
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
}

void SdlWindow::maximize() {
  SDL_MaximizeWindow(window_);
  // The manager says so in an event of its own; until then the window's size changes are
  // taken for its windowed place. Without a manager none comes, hence the limit.
  for (int i = 0; i < 25 && !maximized(); ++i) {
    SDL_PumpEvents();
    SDL_Delay(10);
  }
  if (!maximized()) Log::info("window", "the window manager did not maximise the window");
}

void SdlWindow::shutdown() {
  if (remember_) {
    const bool full = fullscreen();
    WindowPlacement::store({windowed_, full, frame_, !full && maximized()});
  }
}

PixelBuffer SdlWindow::readPixels() const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return readGlFramebuffer(drawableSize());
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
