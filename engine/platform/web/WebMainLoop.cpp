#include "engine/platform/web/WebMainLoop.hpp"

#include <emscripten/emscripten.h>

#include "engine/core/Log.hpp"
#include "engine/platform/Window.hpp"

namespace engine {

namespace {

// clang-format off
EM_JS(void, coatworkFrameDone, (double milliseconds, int first, int drawn), {
  (Module.coatworkFrameTimes = Module.coatworkFrameTimes || []).push(milliseconds);
  Module.coatworkFramesDrawn = (Module.coatworkFramesDrawn || 0) + drawn;
  if (first && Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, coatworkGameQuit, (int code), {
  if (Module.onGameQuit) Module.onGameQuit(code);
});
// clang-format on

struct Loop {
  Runtime* runtime = nullptr;
  long frames = 0;  // 0: until quit
  long done = 0;
  std::string screenshot;
  double last = 0.0;
};

Loop& loop() {
  static Loop l;
  return l;
}

void oneFrame() {
  Loop& l = loop();
  const double start = emscripten_get_now();
  const bool last = l.frames > 0 && l.done + 1 >= l.frames;
  if (last && !l.screenshot.empty()) {
    if (Window* w = Window::current()) w->requestScreenshot(l.screenshot);
  }
  // A run of a set number of frames takes the fixed step, so it gives the same frames each time.
  const double step = l.frames > 0 ? l.runtime->options().fixedStep : (l.done == 0 ? 0.0 : (start - l.last) / 1000.0);
  // A frame whose picture did not change draws nothing: the page keeps showing the last one.
  const bool drawn = l.runtime->frame(step, l.frames > 0 ? Runtime::Drawing::Always : Runtime::Drawing::WhenChanged);
  l.last = start;
  ++l.done;
  coatworkFrameDone(emscripten_get_now() - start, l.done == 1 ? 1 : 0, drawn ? 1 : 0);
  if (l.runtime->quitRequested() || last) {
    emscripten_cancel_main_loop();
    Log::info("app", "the game ended after " + std::to_string(l.done) + " frames");
    coatworkGameQuit(l.runtime->exitCode());
  }
}

}  // namespace

void WebMainLoop::start(Runtime& runtime, long frames, std::string screenshot) {
  Loop& l = loop();
  l.runtime = &runtime;
  l.frames = frames;
  l.done = 0;
  l.screenshot = std::move(screenshot);
  if (!l.screenshot.empty()) {
    if (Window* w = Window::current()) w->requestScreenshotOnQuit(l.screenshot);
  }
  // 0 frames per second: the browser's animation frames set the pace.
  emscripten_set_main_loop(oneFrame, 0, 1);
  __builtin_unreachable();
}

}  // namespace engine
