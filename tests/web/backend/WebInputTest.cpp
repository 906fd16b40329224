// The browser's events into Input: fingers, the mouse and keys dispatched on the page as the
// browser would deliver them, read at the next frame; the canvas's drawing buffer and the
// screen's density. The page runs at a device pixel ratio of 2 (backend.test.mjs).

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/web/WebWindow.hpp"

using namespace engine;

namespace {

// clang-format off
// A touch event on the canvas: `down` lists the fingers on the glass after it, `changed` the
// ones it is about; positions in CSS pixels from the canvas's top-left corner.
EM_JS(void, touch, (const char* type, int changed, double x, double y, int otherDown, double ox, double oy), {
  const canvas = document.getElementById("canvas");
  const r = canvas.getBoundingClientRect();
  const make = (id, px, py) => new Touch({identifier : id, target : canvas, clientX : r.left + px, clientY : r.top + py});
  const t = make(changed, x, y);
  const kind = UTF8ToString(type);
  const down = [];
  if (otherDown >= 0) down.push(make(otherDown, ox, oy));
  if (kind === "touchstart" || kind === "touchmove") down.push(t);
  canvas.dispatchEvent(new TouchEvent(kind, {bubbles : true, cancelable : true, touches : down, targetTouches : down, changedTouches : [t]}));
});
EM_JS(int, touchWasKeptFromTheBrowser, (), {
  const canvas = document.getElementById("canvas");
  const t = new Touch({identifier : 77, target : canvas, clientX : 1, clientY : 1});
  const e = new TouchEvent("touchstart", {bubbles : true, cancelable : true, touches : [t], changedTouches : [t]});
  canvas.dispatchEvent(e);
  canvas.dispatchEvent(new TouchEvent("touchend", {bubbles : true, cancelable : true, touches : [], changedTouches : [t]}));
  return e.defaultPrevented ? 1 : 0;
});
EM_JS(void, mouse, (const char* type, double x, double y, int onWindow), {
  const canvas = document.getElementById("canvas");
  const r = canvas.getBoundingClientRect();
  const e = new MouseEvent(UTF8ToString(type), {bubbles : true, cancelable : true, clientX : r.left + x, clientY : r.top + y, button : 0});
  (onWindow ? window : canvas).dispatchEvent(e);
});
EM_JS(int, key, (const char* type, const char* code, int repeat), {
  const e = new KeyboardEvent(UTF8ToString(type), {bubbles : true, cancelable : true, code : UTF8ToString(code), repeat : repeat != 0});
  window.dispatchEvent(e);
  return e.defaultPrevented ? 1 : 0;
});
EM_JS(void, blurWindow, (), { window.dispatchEvent(new FocusEvent("blur")); });
EM_JS(double, pixelRatio, (), { return window.devicePixelRatio; });
EM_JS(void, canvasCssSize, (int w, int h), {
  const c = document.getElementById("canvas");
  c.style.width = w + "px";
  c.style.height = h + "px";
});
// clang-format on

// The canvas is 270 x 480 CSS pixels (tests.html); at a ratio of 2 the drawable is 540 x 960.
class WebEvents : public testing::Test {
 protected:
  void SetUp() override {
    canvasCssSize(270, 480);
    window = WebWindow::create();
    ASSERT_TRUE(window);
    window->beginFrame();
  }
  void TearDown() override {
    window.reset();
    Device::setPlatform(PlatformKind::Desktop);
  }
  void frame() { window->beginFrame(); }
  const Touch* touchNumber(int id) {
    for (const Touch& t : Input::touches())
      if (t.fingerId == id) return &t;
    return nullptr;
  }
  Runtime runtime;
  std::unique_ptr<WebWindow> window;
};

TEST_F(WebEvents, TheDrawingBufferIsTheCanvasTimesThePixelRatio) {
  ASSERT_DOUBLE_EQ(pixelRatio(), 2.0);
  EXPECT_EQ(window->windowSize(), glm::ivec2(270, 480));
  EXPECT_EQ(window->drawableSize(), glm::ivec2(540, 960));
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
  // A touch screen: 160 density-independent pixels to the inch, times the ratio.
  EXPECT_FLOAT_EQ(Screen::dpi(), 320.0f);
  canvasCssSize(300, 400);
  frame();
  EXPECT_EQ(window->drawableSize(), glm::ivec2(600, 800));
  EXPECT_EQ(Screen::width(), 600);
}

TEST(WebDensity, FollowsThePointerKindAndTheRatio) {
  struct Case {
    double ratio;
    bool coarse;
    float dpi;
  };
  for (const Case& c : {Case{1.0, false, 96.0f}, Case{2.0, false, 192.0f}, Case{1.0, true, 160.0f},
                        Case{2.625, true, 420.0f}, Case{3.0, true, 480.0f}, Case{0.0, true, 160.0f}}) {
    EXPECT_FLOAT_EQ(WebWindow::dpiFor(c.ratio, c.coarse), c.dpi) << c.ratio << (c.coarse ? " touch" : " mouse");
  }
}

TEST_F(WebEvents, FingersBecomeTouchesAtTheNextFrameTheFirstOneDownBeingTouchZero) {
  // CSS (10, 20) from the top-left is drawable (20, 960 - 40): y runs up from the bottom.
  touch("touchstart", 5, 10, 20, -1, 0, 0);
  EXPECT_TRUE(Input::touches().empty());  // not before the frame
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).fingerId, 0);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  EXPECT_NEAR(Input::getTouch(0).position.x, 20.0f, 0.01f);
  EXPECT_NEAR(Input::getTouch(0).position.y, 920.0f, 0.01f);
  // A second finger is touch 1; the first one moves.
  touch("touchstart", 9, 100, 200, 5, 10, 20);
  touch("touchmove", 5, 30, 20, 9, 100, 200);
  frame();
  ASSERT_NE(touchNumber(1), nullptr);
  EXPECT_EQ(touchNumber(1)->phase, TouchPhase::Began);
  EXPECT_NEAR(touchNumber(1)->position.x, 200.0f, 0.01f);
  EXPECT_EQ(touchNumber(0)->phase, TouchPhase::Moved);
  EXPECT_NEAR(touchNumber(0)->deltaPosition.x, 40.0f, 0.01f);
  // The first finger lifts; a new finger takes its number.
  touch("touchend", 5, 30, 20, 9, 100, 200);
  frame();
  EXPECT_EQ(touchNumber(0)->phase, TouchPhase::Ended);
  touch("touchstart", 12, 50, 60, 9, 100, 200);
  frame();
  ASSERT_NE(touchNumber(0), nullptr);
  EXPECT_EQ(touchNumber(0)->phase, TouchPhase::Began);
  EXPECT_NEAR(touchNumber(0)->position.x, 100.0f, 0.01f);
  // The browser takes a finger over: its touch is cancelled, not ended.
  touch("touchcancel", 9, 100, 200, 12, 50, 60);
  frame();
  EXPECT_EQ(touchNumber(1)->phase, TouchPhase::Canceled);
  EXPECT_EQ(touchWasKeptFromTheBrowser(), 1);  // no scrolling or zooming
}

TEST_F(WebEvents, ATapWithinOneFrameStillShowsItsPress) {
  touch("touchstart", 3, 10, 10, -1, 0, 0);
  touch("touchend", 3, 10, 10, -1, 0, 0);
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  frame();
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
}

TEST_F(WebEvents, TheMouseIsFollowedOverTheWholeWindowUntilReleased) {
  mouse("mousedown", 100, 100, 0);
  frame();
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_NEAR(Input::mousePosition().x, 200.0f, 0.01f);
  EXPECT_NEAR(Input::mousePosition().y, 760.0f, 0.01f);
  // Dragged past the canvas's right edge and released out there.
  mouse("mousemove", 400, 100, 1);
  frame();
  EXPECT_TRUE(Input::getMouseButton(0));
  EXPECT_NEAR(Input::mousePosition().x, 800.0f, 0.01f);
  mouse("mouseup", 400, 120, 1);
  frame();
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  EXPECT_FALSE(Input::getMouseButton(0));
  // On a phone platform the mouse also drives touch 0.
  Device::setPlatform(PlatformKind::Android);
  mouse("mousedown", 10, 10, 0);
  frame();
  ASSERT_NE(touchNumber(0), nullptr);
  EXPECT_EQ(touchNumber(0)->phase, TouchPhase::Began);
}

TEST_F(WebEvents, KeysByTheirPlaceOnTheKeyboardAndFocusLost) {
  struct Case {
    const char* code;
    Key key;
  };
  for (const Case& c : {Case{"ArrowUp", Key::Up}, Case{"ArrowDown", Key::Down}, Case{"ArrowLeft", Key::Left},
                        Case{"ArrowRight", Key::Right}, Case{"Escape", Key::Escape}, Case{"Space", Key::Space},
                        Case{"Enter", Key::Enter}, Case{"NumpadEnter", Key::Enter}, Case{"KeyW", Key::W},
                        Case{"KeyA", Key::A}, Case{"KeyS", Key::S}, Case{"KeyD", Key::D}, Case{"KeyR", Key::R}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(key("keydown", c.code, 0), 1);  // kept from the page (no scrolling)
    frame();
    EXPECT_TRUE(Input::getKeyDown(c.key));
    EXPECT_EQ(key("keydown", c.code, 1), 1);  // held: no second press
    frame();
    EXPECT_FALSE(Input::getKeyDown(c.key));
    EXPECT_EQ(key("keyup", c.code, 0), 1);
    frame();
  }
  // Keys the game does not use, and F11, stay the browser's.
  EXPECT_EQ(key("keydown", "KeyQ", 0), 0);
  EXPECT_EQ(key("keydown", "F11", 0), 0);
  key("keyup", "F11", 0);
  // Focus lost: held touches are cancelled and held keys released.
  touch("touchstart", 4, 10, 10, -1, 0, 0);
  key("keydown", "ArrowLeft", 0);
  frame();
  blurWindow();
  frame();
  EXPECT_EQ(touchNumber(0)->phase, TouchPhase::Canceled);
  EXPECT_FALSE(Input::getKey(Key::Left));
}

}  // namespace
