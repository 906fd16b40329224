// What the browser offers beside the window: sound started by the first press, new tabs, the
// online flag, and scripted input sent through the page as a player's events would come.

#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/NetworkReachability.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/platform/web/WebAudioBackend.hpp"
#include "engine/platform/web/WebReachability.hpp"
#include "engine/platform/web/WebScriptedInput.hpp"
#include "engine/platform/web/WebUrlOpener.hpp"
#include "engine/platform/web/WebWindow.hpp"

using namespace engine;

namespace {

// clang-format off
// window.open is replaced by a recorder: the tests open no real tab.
EM_JS(void, recordOpens, (), {
  window.coatworkOpened = [];
  window.open = (url, target, features) => { window.coatworkOpened.push([url, target, features].join(" ")); return null; };
});
// The string is allocated on the module's heap, so the caller must free it; `taken` does. Each
// recorded call is one line: address, target and features parted by spaces.
EM_JS(char*, opened, (), { return allocateUTF8(window.coatworkOpened.join("\n")); });
// Defines the property on `navigator` itself, hiding the browser's own value; `configurable` is
// what lets the next call define it again.
EM_JS(void, setOnline, (int online), { Object.defineProperty(navigator, "onLine", {configurable : true, get : () => online != 0}); });
EM_JS(void, press, (), { document.dispatchEvent(new MouseEvent("mousedown", {bubbles : true})); });
// -1: no audio object on the module; 0: the object has no context yet; 1: a context that is not
// running; 2: running.
EM_JS(int, audioState, (), {
  const a = Module.coatworkAudio;
  return !a ? -1 : !a.context ? 0 : a.context.state === "running" ? 2 : 1;
});
// What the browser does when a source plays to its end.
EM_JS(void, endNow, (double voice), { Module.coatworkAudio.voices.get(voice).source.onended(); });
EM_JS(int, voicesPlaying, (), { return Module.coatworkAudio ? Module.coatworkAudio.voices.size : -1; });
// Each call empties the record but adds another set of listeners, so a second call on the same
// page would record every event twice.
EM_JS(void, listenOnCanvas, (), {
  window.coatworkHeard = [];
  const canvas = document.getElementById("canvas");
  for (const kind of ["touchstart", "touchmove", "touchend", "mousedown"]) {
    // A touchend's finger is no longer in `touches`, so the position comes from `changedTouches`;
    // a mouse event carries its own. Events dispatched by script are not trusted, so the suffix
    // would show up only for real input.
    canvas.addEventListener(kind, (e) => {
      const t = e.changedTouches ? e.changedTouches[0] : e;
      const r = canvas.getBoundingClientRect();
      window.coatworkHeard.push(kind + " " + Math.round(t.clientX - r.left) + "," + Math.round(t.clientY - r.top) + (e.isTrusted ? " trusted" : ""));
    });
  }
});
EM_JS(char*, heard, (), { return allocateUTF8(window.coatworkHeard.join("\n")); });
// clang-format on

std::string taken(char* s) {
  // Copies before freeing; a null pointer gives an empty string.
  std::string out = s ? s : "";
  free(s);
  return out;
}

// 0.1 s of a 440 Hz tone, 16-bit mono at 8 kHz.
std::string toneWav() {
  std::string samples;
  for (int i = 0; i < 800; ++i) {
    const auto v = static_cast<std::int16_t>(8000.0 * std::sin(i * 2.0 * 3.14159265 * 440.0 / 8000.0));
    // Low byte first, the sample order WAV uses.
    samples.push_back(static_cast<char>(v & 0xff));
    samples.push_back(static_cast<char>((v >> 8) & 0xff));
  }
  // The length is given because the literal holds zero bytes, at the first of which the text would
  // otherwise end.
  std::string out("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data", 40);
  const auto size = static_cast<std::uint32_t>(samples.size());
  // The data size, low byte first: 800 samples of two bytes are 1600, or 0x640, written as 40 06
  // 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((size >> (8 * i)) & 0xff));
  return out + samples;
}

TEST(WebAudio, NothingPlaysBeforeTheFirstPressThenSoundsOverlap) {
  std::string error;
  const auto clip = AudioClip::fromWav("Sounds/tone", toneWav(), error);
  ASSERT_TRUE(clip) << error;
  WebAudioBackend audio;
  EXPECT_EQ(audioState(), 0);  // no context before a press: browsers would refuse it
  EXPECT_FALSE(WebAudioBackend::started());
  // Voice 0 means nothing was started.
  EXPECT_EQ(audio.play(clip, 1.0f, false), 0u);
  press();
  // `dispatchEvent` runs the listeners before it returns, so the state can be read at once.
  EXPECT_EQ(audioState(), 2);
  ASSERT_TRUE(WebAudioBackend::started());
  const VoiceId a = audio.play(clip, 0.5f, false), b = audio.play(clip, 1.0f, true);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, a);
  EXPECT_TRUE(audio.isPlaying(a));
  EXPECT_TRUE(audio.isPlaying(b));
  EXPECT_EQ(voicesPlaying(), 2);
  // The id crosses as a double to match the JavaScript number used as the map's key. Calling the
  // handler directly spares waiting for the tone to end.
  endNow(static_cast<double>(a));
  EXPECT_FALSE(audio.isPlaying(a));  // a one-shot that played to its end
  EXPECT_TRUE(audio.isPlaying(b));
  const VoiceId c = audio.play(clip, 1.0f, false);
  audio.stop(c);
  EXPECT_FALSE(audio.isPlaying(c));
  EXPECT_TRUE(audio.isPlaying(b));
  audio.stopAll();
  EXPECT_FALSE(audio.isPlaying(b));
  EXPECT_EQ(voicesPlaying(), 0);
}

TEST(WebDevice, OpensWebAddressesInANewTabThatCannotReachBack) {
  recordOpens();
  UrlOpener::install(std::make_shared<WebUrlOpener>());
  LogCapture log;
  // The recorder returns null, as `window.open` does with `noopener`, so success cannot be judged
  // by a returned window.
  EXPECT_TRUE(UrlOpener::openUrl("https://example.org/privacy?x=1"));
  EXPECT_TRUE(UrlOpener::openUrl("HTTP://example.org/"));
  // Other schemes, an address without a host, and a space or line break inside one.
  for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "https://", "https:///path",
                              "https://exa mple.org", "data:text/html,hi", "https://example.org/\n"}) {
    EXPECT_FALSE(UrlOpener::openUrl(refused)) << refused;
  }
  // Just the two accepted addresses were recorded, the capital scheme unchanged: the refused ones
  // never reached `window.open`.
  EXPECT_EQ(
      taken(opened()),
      "https://example.org/privacy?x=1 _blank noopener,noreferrer\nHTTP://example.org/ _blank noopener,noreferrer");
  EXPECT_EQ(log.count("browser: refused to open"), 7u);
  // The opener is shared by the whole program, so it is taken out again for the tests that follow.
  UrlOpener::install(nullptr);
}

TEST(WebDevice, TheNetworkIsReachableWhileTheBrowserIsOnline) {
  NetworkReachability::install(std::make_shared<WebReachability>());
  setOnline(1);
  EXPECT_TRUE(NetworkReachability::reachable());
  setOnline(0);
  EXPECT_FALSE(NetworkReachability::reachable());
  setOnline(1);
  EXPECT_TRUE(NetworkReachability::reachable()) << "asked anew on every call";
  NetworkReachability::install(nullptr);
  EXPECT_FALSE(NetworkReachability::reachable());  // nothing installed
}

TEST(WebScripted, GesturesGoThroughThePageAsTouchAndMouseEvents) {
  Runtime runtime;
  auto window = WebWindow::create();
  ASSERT_TRUE(window);
  window->beginFrame();
  listenOnCanvas();
  WebScriptedInput scripted;
  // Screen pixels from the lower left: (540 / 4, 960 * 3 / 4) is CSS (67.5, 120) of 270 x 480.
  scripted.touchDrag({135.0f, 720.0f}, {135.0f + 40.0f, 720.0f}, 2);
  // Drawable (270, 480) is CSS (135, 240): x halves, and y is (960 - 480) / 2.
  scripted.mouseDown({270.0f, 480.0f}, 4);
  // The window reads its events before the script sends new ones, so what a round sends is read in
  // the next; the last round's mousedown is still waiting after the loop.
  for (int i = 0; i < 5; ++i) {
    window->beginFrame();
    scripted.beginFrame();
  }
  // The 40-pixel drag is 20 CSS pixels in two steps of 10: x goes 67.5, 77.5, 87.5, and
  // `Math.round` takes each half up.
  EXPECT_EQ(taken(heard()),
            "touchstart 68,120\ntouchmove 78,120\ntouchmove 88,120\ntouchend 88,120\nmousedown 135,240");
  // ...and reach the game through the window's own listeners, a frame later.
  window->beginFrame();
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_NEAR(Input::mousePosition().x, 270.0f, 1.0f);
  EXPECT_NEAR(Input::mousePosition().y, 480.0f, 1.0f);
}

}  // namespace
