/*
 * Ties the game's window to a canvas element and its WebGL 2 context. create() makes the context
 * first and the window object after it, so a failure leaves no half-built window. From then on
 * beginFrame() measures the canvas, resizes the drawing buffer if needed, passes the sizes to
 * Screen and the input, makes the context current and only then delivers the kept events, so these
 * are handled with the sizes of the frame they arrive in.
 */
#include "engine/platform/web/WebWindow.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Gl.hpp"
#include "engine/render/GlReadback.hpp"

namespace engine {

namespace {

// Whether the main pointer is a finger rather than a mouse.
// clang-format off
EM_JS(int, coatworkCoarsePointer, (),
      { return window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0; });
// clang-format on

}  // namespace

WebWindow::WebWindow() : input_(canvasSelector) {}

WebWindow::~WebWindow() {
  // The handle is 0 until create() stores one, so a window without a context destroys nothing.
  if (context_) emscripten_webgl_destroy_context(context_);
}

// A ratio of 3 on a touch screen gives 480 and a ratio of 1 with a mouse gives 96; a ratio of zero
// or less counts as 1.
float WebWindow::dpiFor(double devicePixelRatio, bool coarsePointer) {
  const double ratio = devicePixelRatio > 0.0 ? devicePixelRatio : 1.0;
  return static_cast<float>(ratio * (coarsePointer ? 160.0 : 96.0));
}

std::unique_ptr<WebWindow> WebWindow::create(const WindowOptions& options) {
  if (Window::current()) {
    Log::error("window", "a window is already open; only one is supported");
    return nullptr;
  }
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // Without an alpha channel the canvas is opaque, so alpha values the game leaves in the buffer
  // do not let the page show through.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.premultipliedAlpha = EM_FALSE;
  // The frame is read back for screenshots before the browser presents it, within the frame.
  attributes.preserveDrawingBuffer = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvasSelector, &attributes);
  // Emscripten reports failure as zero or a negative result code, and that code goes into the log
  // line.
  if (context <= 0) {
    Log::error("window", std::string("no WebGL 2 context on the canvas ") + canvasSelector + " (error " +
                             std::to_string(context) + ")");
    return nullptr;
  }
  std::unique_ptr<WebWindow> w(new WebWindow());
  // From here the window owns the context and its destructor releases it. It must be current
  // before the glGetString calls below, which ask the current context.
  w->context_ = context;
  w->makeCurrent();
  w->coarse_ = coatworkCoarsePointer() != 0;
  (void)options;  // the page decides the canvas's size and shape
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  w->description_ = std::string("GLES ") + (version ? version : "?") + " on " + (renderer ? renderer : "?");
  w->refreshScreen();
  Log::info("window", "opened " + std::to_string(w->drawable_.x) + "x" + std::to_string(w->drawable_.y) + " (" +
                          w->description_ + ")");
  return w;
}

glm::ivec2 WebWindow::windowSize() const {
  double w = 0, h = 0;
  emscripten_get_element_css_size(canvasSelector, &w, &h);
  // This size is in CSS pixels, without the device pixel ratio; the lower bound of 1 keeps a
  // collapsed canvas from giving a zero size.
  return {std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
}

void WebWindow::refreshScreen() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(canvasSelector, &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  // The ratio is applied before rounding: a canvas of 360 by 640 CSS pixels at a ratio of 2.5 gets
  // a buffer of 900 by 1600.
  const glm::ivec2 buffer{std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                          std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
  // Setting a canvas's size clears its drawing buffer even when the numbers stay the same, so it
  // is done only on a real change.
  if (buffer != drawable_) {
    emscripten_set_canvas_element_size(canvasSelector, buffer.x, buffer.y);
    drawable_ = buffer;
  }
  // The input gets both sizes, since events come in CSS pixels or canvas fractions while the game
  // works in drawable pixels.
  input_.setSizes(windowSize(), drawable_);
  Screen::setSize(drawable_.x, drawable_.y);
  Screen::setDpi(dpiFor(ratio, coarse_));
}

void WebWindow::beginFrame() {
  // Every frame: the page resizes the canvas whenever the browser's window changes.
  refreshScreen();
  makeCurrent();
  input_.beginFrame();
}

void WebWindow::makeCurrent() { emscripten_webgl_make_context_current(context_); }

bool WebWindow::fullscreen() const {
  EmscriptenFullscreenChangeEvent state;
  return emscripten_get_fullscreen_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && state.isFullscreen;
}

void WebWindow::setFullscreen(bool on) {
  if (!on) {
    emscripten_exit_fullscreen();
    return;
  }
  EmscriptenFullscreenStrategy strategy{};
  strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_ASPECT;
  // This mode scales the drawing buffer by the device pixel ratio in fullscreen, in line with what
  // refreshScreen() does.
  strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_HIDEF;
  strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
  // Deferred until the next press or key when asked outside one.
  const EMSCRIPTEN_RESULT r = emscripten_request_fullscreen_strategy(canvasSelector, EM_TRUE, &strategy);
  // A deferred request is still pending, not refused, so it gives no warning.
  if (r != EMSCRIPTEN_RESULT_SUCCESS && r != EMSCRIPTEN_RESULT_DEFERRED)
    Log::warning("window", "the browser refused fullscreen (" + std::to_string(r) + ")");
}

PixelBuffer WebWindow::readPixels() const {
  // Framebuffer 0 is the canvas's own buffer. Its content is not preserved once the browser has
  // presented it, so the read has to happen in the frame that drew it.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return readGlFramebuffer(drawable_);
}

}  // namespace engine
