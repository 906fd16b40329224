/*
 * Carries browser events to WindowInput in two steps. Listeners registered with the WebInput as
 * their data translate each event and queue it through keep(); beginFrame() later empties the
 * queue into WindowInput's handlers. Gamepads bypass the queue: their state is sampled in
 * beginFrame() ahead of the queued events. Mouse positions travel as CSS pixels and finger
 * positions as fractions of the canvas, so the two must not be mixed.
 */
#include "engine/platform/web/WebInput.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

namespace {

// The canvas's box in client coordinates: left, top, width, height.
// clang-format off
EM_JS(void, coatworkCanvasBox, (const char* selector, double* box), {
  const canvas = document.querySelector(UTF8ToString(selector));
  const r = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0, width : 1, height : 1};
  HEAPF64[(box >> 3) + 0] = r.left;
  HEAPF64[(box >> 3) + 1] = r.top;
  HEAPF64[(box >> 3) + 2] = r.width;
  HEAPF64[(box >> 3) + 3] = r.height;
});
// clang-format on

struct Box {
  // In CSS pixels, measured from the viewport's corner; the box may start at a fraction of a
  // pixel.
  double left, top, width, height;
};

// Asked anew for each event, so a page that scrolled or resized since the last one still gives
// right positions. A canvas collapsed to no width or height counts as 1, which keeps onTouch from
// dividing by zero.
Box canvasBox(const WebInput& input) {
  double b[4] = {0, 0, 1, 1};
  coatworkCanvasBox(input.canvas().c_str(), b);
  return {b[0], b[1], b[2] > 0 ? b[2] : 1, b[3] > 0 ? b[3] : 1};
}

// The result is not clamped, because the mouse is followed beyond the canvas: with its left edge
// at 100, a clientX of 80 gives -20.
glm::vec2 inCanvas(const WebInput& input, long clientX, long clientY) {
  const Box b = canvasBox(input);
  return {static_cast<float>(static_cast<double>(clientX) - b.left),
          static_cast<float>(static_cast<double>(clientY) - b.top)};
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  auto& input = *static_cast<WebInput*>(data);
  const Box b = canvasBox(input);
  using Kind = WebInput::Event::Kind;
  // Four touch events are registered, so whatever is not a start, move or end is a cancel.
  const Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Kind::FingerDown
                    : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Kind::FingerMove
                    : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Kind::FingerUp
                                                         : Kind::FingerCancel;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that merely stay down. Without this test a second finger landing
    // would queue another FingerDown for the first.
    if (!t.isChanged) continue;
    WebInput::Event ev{kind};
    // The browser keeps this number for a finger as long as it is down, which ties its moves and
    // its release to its press.
    ev.finger = t.identifier;
    // A fraction of the canvas: with left 100 and width 400, a clientX of 300 gives 0.5.
    ev.position = {static_cast<float>((static_cast<double>(t.clientX) - b.left) / b.width),
                   static_cast<float>((static_cast<double>(t.clientY) - b.top) / b.height)};
    input.keep(ev);
  }
  return EM_TRUE;  // no scrolling, zooming, or mouse events made up from the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  auto& input = *static_cast<WebInput*>(data);
  using Kind = WebInput::Event::Kind;
  // Presses and releases of other buttons stay with the browser. Moves are kept whatever is held,
  // even with no button down.
  if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
  WebInput::Event ev{type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Kind::MouseDown
                     : type == EMSCRIPTEN_EVENT_MOUSEUP ? Kind::MouseUp
                                                        : Kind::MouseMove};
  ev.position = inCanvas(input, e->clientX, e->clientY);
  input.keep(ev);
  // EM_TRUE suppresses the browser's default action. Moves and releases are heard on the whole
  // window, so claiming them would also affect the page around the canvas.
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
  auto& input = *static_cast<WebInput*>(data);
  const Key key = WebInput::keyForCode(e->code);
  // A key the game does not use is neither queued nor taken from the browser.
  if (key == Key::Count) return EM_FALSE;
  WebInput::Event ev{type == EMSCRIPTEN_EVENT_KEYDOWN ? WebInput::Event::Kind::KeyDown : WebInput::Event::Kind::KeyUp};
  ev.key = key;
  ev.repeat = e->repeat != 0;
  input.keep(ev);
  // Arrows and space would scroll the page; F11 stays the browser's fullscreen.
  return key == Key::F11 ? EM_FALSE : EM_TRUE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* data) {
  // A key or button let go while another window has focus may send no release here, so the loss is
  // queued in its place among the events.
  static_cast<WebInput*>(data)->keep(WebInput::Event{WebInput::Event::Kind::Blur});
  return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
  // Only hiding counts; coming back queues nothing. Switching tabs can fire a blur as well, so
  // focusLost() may be called twice in one frame.
  if (e->hidden) static_cast<WebInput*>(data)->keep(WebInput::Event{WebInput::Event::Kind::Blur});
  return EM_FALSE;
}

}  // namespace

// Every listener receives `this` as its data, so the object must stay at one address while they
// are registered; the deleted copy operations help to keep that.
WebInput::WebInput(std::string canvasSelector) : canvas_(std::move(canvasSelector)) {
  const char* c = canvas_.c_str();
  emscripten_set_touchstart_callback(c, this, EM_FALSE, onTouch);
  emscripten_set_touchmove_callback(c, this, EM_FALSE, onTouch);
  emscripten_set_touchend_callback(c, this, EM_FALSE, onTouch);
  emscripten_set_touchcancel_callback(c, this, EM_FALSE, onTouch);
  emscripten_set_mousedown_callback(c, this, EM_FALSE, onMouse);
  // A drag that leaves the canvas goes on until the button is released anywhere.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onBlur);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
}

// A null callback unregisters a listener. Each registration in the constructor needs its
// counterpart here, or the browser would go on calling with a pointer to a destroyed object.
WebInput::~WebInput() {
  const char* c = canvas_.c_str();
  emscripten_set_touchstart_callback(c, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchmove_callback(c, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchend_callback(c, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchcancel_callback(c, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousedown_callback(c, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

// A `code` names the key's place on the keyboard and not its letter, so the W, A, S, D block keeps
// its shape on other layouts. The match is exact and case-sensitive, and two codes may share one
// Key, as both Enter keys do.
Key WebInput::keyForCode(const std::string& code) {
  static const struct {
    const char* code;
    Key key;
  } keys[] = {{"ArrowUp", Key::Up},
              {"ArrowDown", Key::Down},
              {"ArrowLeft", Key::Left},
              {"ArrowRight", Key::Right},
              {"Escape", Key::Escape},
              {"Space", Key::Space},
              {"Enter", Key::Enter},
              {"NumpadEnter", Key::Enter},
              {"Backspace", Key::Backspace},
              {"F11", Key::F11},
              {"KeyA", Key::A},
              {"KeyD", Key::D},
              {"KeyS", Key::S},
              {"KeyW", Key::W},
              {"KeyR", Key::R},
              {"KeyN", Key::N},
              {"KeyP", Key::P}};
  for (const auto& k : keys)
    if (code == k.code) return k.key;
  return Key::Count;
}

void WebInput::readGamepads() {
  // The page's Gamepad API, read once a frame; only pads with the standard mapping say
  // which button is which.
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  // An index below this count may have no connected pad, so each one's status is checked.
  const int count = emscripten_get_num_gamepads();
  std::vector<int> seen;
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent pad{};
    if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
    if (std::string(pad.mapping) != "standard") continue;
    // Starts with nothing held, so a button released since the last frame shows by being unset.
    PadButtons held{};
    // The Emscripten struct has room for 64 buttons. Indices for which standardButton gives
    // nothing are skipped.
    for (int b = 0; b < pad.numButtons && b < 64; ++b)
      if (auto button = Gamepad::standardButton(b); button && pad.digitalButton[b])
        held[static_cast<std::size_t>(*button)] = true;
    // The browser's y grows downwards; the stick's is up.
    const glm::vec2 stick(pad.numAxes > 0 ? static_cast<float>(pad.axis[0]) : 0.0f,
                          pad.numAxes > 1 ? -static_cast<float>(pad.axis[1]) : 0.0f);
    // Passes the pad's whole present state in each frame, not just what changed.
    padPolled(i, held, stick);
    seen.push_back(i);
  }
  // A pad missing from `seen` was unplugged or no longer has the standard mapping. With padsSeen_
  // {0, 1} and seen {1}, padRemoved(0) is called once and {1} remains.
  for (auto it = padsSeen_.begin(); it != padsSeen_.end();) {
    if (std::find(seen.begin(), seen.end(), *it) == seen.end()) {
      padRemoved(*it);
      // erase() returns the next element, so the iterator advances by itself only when nothing was
      // erased.
      it = padsSeen_.erase(it);
    } else {
      ++it;
    }
  }
  // Adds the newcomers, after which padsSeen_ holds the same indices as `seen`: {1} with seen {1,
  // 2} becomes {1, 2}.
  for (int i : seen)
    if (std::find(padsSeen_.begin(), padsSeen_.end(), i) == padsSeen_.end()) padsSeen_.push_back(i);
}

void WebInput::beginFrame() {
  // The base starts its frame before any input is delivered, so this call has to stay ahead of the
  // pads and the queue.
  WindowInput::beginFrame();
  readGamepads();
  std::vector<Event> events;
  // Leaves events_ empty before delivery starts. An event kept during the loop would wait for the
  // next frame and could not disturb the iteration.
  events.swap(events_);
  using Kind = Event::Kind;
  for (const Event& e : events) {
    switch (e.kind) {
      case Kind::MouseDown: mouseButton(true, e.position); break;
      case Kind::MouseUp: mouseButton(false, e.position); break;
      case Kind::MouseMove: mouseMove(e.position); break;
      // The two flags mark landing and lifting; a move sets neither.
      case Kind::FingerDown: finger(e.finger, true, false, e.position); break;
      case Kind::FingerMove: finger(e.finger, false, false, e.position); break;
      case Kind::FingerUp: finger(e.finger, false, true, e.position); break;
      case Kind::FingerCancel: fingerCanceled(e.finger); break;
      case Kind::KeyDown: key(e.key, true, e.repeat); break;
      // A release is passed with repeat false, whatever the event carried.
      case Kind::KeyUp: key(e.key, false, false); break;
      case Kind::Blur: focusLost(); break;
    }
  }
}

}  // namespace engine
