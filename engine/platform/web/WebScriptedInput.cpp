/*
 * Plays scripted events into the page as synthetic DOM events. deliver() turns each position from
 * pixels with a lower-left origin into fractions of the canvas from its top-left corner, and the
 * dispatch functions turn those into client coordinates using the canvas's present rectangle.
 * Fingers still down are remembered in Module.coatworkRelay between calls, because each touch
 * event must list them all. Events go out in the order given, and dispatching is synchronous, so
 * the page's listeners have run before deliver() returns.
 */
#include "engine/platform/web/WebScriptedInput.hpp"

#include <emscripten/emscripten.h>

#include "engine/core/Screen.hpp"
#include "engine/platform/web/WebInput.hpp"
#include "engine/platform/web/WebWindow.hpp"

namespace engine {

namespace {

// x and y are fractions of the canvas from its top-left corner.
// clang-format off
EM_JS(void, coatworkDispatchTouch, (const char* selector, const char* type, int id, double x, double y), {
  const canvas = document.querySelector(UTF8ToString(selector));
  if (!canvas) return;
  const relay = Module.coatworkRelay || (Module.coatworkRelay = {touches : new Map()});
  const r = canvas.getBoundingClientRect();
  const kind = UTF8ToString(type);
  const clientX = r.left + x * r.width, clientY = r.top + y * r.height;
  const touch = new Touch({
    identifier : id,
    target : canvas,
    clientX : clientX,
    clientY : clientY,
    pageX : clientX + window.scrollX,
    pageY : clientY + window.scrollY,
    radiusX : 1,
    radiusY : 1,
    force : 1
  });
  if (kind === "touchstart" || kind === "touchmove")
    relay.touches.set(id, touch);
  else
    relay.touches.delete(id);
  const all = Array.from(relay.touches.values());
  canvas.dispatchEvent(new TouchEvent(
      kind, {bubbles : true, cancelable : true, touches : all, targetTouches : all, changedTouches : [touch]}));
});

// The event is sent to the canvas and bubbles, so listeners on the window receive it as well. The
// buttons mask is 1 for a press and also for a move, which therefore reads as a drag with the left
// button held; a release reports 0.
EM_JS(void, coatworkDispatchMouse, (const char* selector, const char* type, double x, double y), {
  const canvas = document.querySelector(UTF8ToString(selector));
  if (!canvas) return;
  const r = canvas.getBoundingClientRect();
  const kind = UTF8ToString(type);
  canvas.dispatchEvent(new MouseEvent(kind, {
    bubbles : true,
    cancelable : true,
    clientX : r.left + x * r.width,
    clientY : r.top + y * r.height,
    button : 0,
    buttons : kind === "mouseup" ? 0 : 1
  }));
});

// One key press becomes a keydown followed at once by a keyup, so a scripted key is never held
// across frames. Only the code is filled in, so a listener that looks at the event's key property
// would find it empty.
EM_JS(void, coatworkDispatchKey, (const char* code), {
  const c = UTF8ToString(code);
  for (const kind of ["keydown", "keyup"])
    window.dispatchEvent(new KeyboardEvent(kind, {bubbles : true, cancelable : true, code : c}));
});
// clang-format on

const char* codeFor(Key key) {
  // These are the standard KeyboardEvent code names, which name a physical key and not the letter
  // it types. They need to agree with WebInput::keyForCode, which turns a code back into a Key.
  // Without a default case, the compiler can warn when a new Key is missing here.
  switch (key) {
    case Key::Up: return "ArrowUp";
    case Key::Down: return "ArrowDown";
    case Key::Left: return "ArrowLeft";
    case Key::Right: return "ArrowRight";
    case Key::Escape: return "Escape";
    case Key::Space: return "Space";
    case Key::Enter: return "Enter";
    case Key::Backspace: return "Backspace";
    case Key::F11: return "F11";
    case Key::A: return "KeyA";
    case Key::D: return "KeyD";
    case Key::S: return "KeyS";
    case Key::W: return "KeyW";
    case Key::R: return "KeyR";
    case Key::N: return "KeyN";
    case Key::P: return "KeyP";
    case Key::Count: break;
  }
  return nullptr;
}

}  // namespace

void WebScriptedInput::deliver(const std::vector<Ev>& events) {
  const char* canvas = WebWindow::canvasSelector;
  // A screen size of zero is replaced by 1 so that the divisions below stay finite.
  const double w = Screen::width() > 0 ? Screen::width() : 1, h = Screen::height() > 0 ? Screen::height() : 1;
  for (const Ev& e : events) {
    // y is turned over because the script counts up from the bottom and the page down from the
    // top: on a screen 800 pixels high, y = 200 gives 1 - 0.25 = 0.75 of the way down.
    const double x = e.pos.x / w, y = 1.0 - e.pos.y / h;
    switch (e.type) {
      case Type::TouchBegin: coatworkDispatchTouch(canvas, "touchstart", e.finger, x, y); break;
      case Type::TouchMove: coatworkDispatchTouch(canvas, "touchmove", e.finger, x, y); break;
      case Type::TouchEnd: coatworkDispatchTouch(canvas, "touchend", e.finger, x, y); break;
      case Type::TouchCancel: coatworkDispatchTouch(canvas, "touchcancel", e.finger, x, y); break;
      case Type::MouseMove: coatworkDispatchMouse(canvas, "mousemove", x, y); break;
      case Type::MouseDown: coatworkDispatchMouse(canvas, "mousedown", x, y); break;
      case Type::MouseUp: coatworkDispatchMouse(canvas, "mouseup", x, y); break;
      case Type::KeyPress:
        // A key without a code name, such as Key::Count, gives null and is passed over.
        if (const char* code = codeFor(e.key)) coatworkDispatchKey(code);
        break;
    }
  }
}

}  // namespace engine
