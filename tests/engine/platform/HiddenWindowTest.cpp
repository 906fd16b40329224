// A window nobody can see is not drawn: the main loop runs no frames while the window is
// hidden or minimised, waits for the platform's events instead, and the game clock does not
// jump over the time it slept when the window is shown again.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Window.hpp"
#include "engine/platform/sdl/SdlWindow.hpp"
#include "engine/render/OffscreenGl.hpp"

using namespace engine;

namespace {

// A window of the platform layer that is hidden from a given frame on and shown again after
// a number of waits, the way a player minimises the game and comes back to it.
class ScriptedWindow final : public Window {
 public:
  long hideAtFrame = 10;
  int waitsUntilShown = 6;
  double secondsPerWait = 0.05;

  int waits = 0;
  int framesWhileHidden = 0;
  int swaps = 0;
  std::vector<double> frameTimes;  // Time::time() at the start of every frame

  void beginFrame() override {
    if (hidden_) ++framesWhileHidden;
    frameTimes.push_back(Time::time());
    if (Time::frameCount() == hideAtFrame) hidden_ = true;
  }
  bool hidden() const override { return hidden_; }
  void waitForEvents(double seconds) override {
    ++waits;
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, secondsPerWait)));
    if (waits >= waitsUntilShown) hidden_ = false;
  }
  std::optional<WindowRect> usableArea() const override { return std::nullopt; }
  glm::ivec2 windowSize() const override { return {540, 960}; }
  bool fullscreen() const override { return false; }
  void setFullscreen(bool) override {}
  PixelBuffer readPixels() const override { return {}; }
  void swap() override { ++swaps; }
  glm::ivec2 drawableSize() const override { return {540, 960}; }
  void makeCurrent() override {}
  bool isGles() const override { return false; }
  const std::string& contextDescription() const override { return description_; }

 private:
  bool hidden_ = false;
  std::string description_ = "scripted";
};

// Counts the frames that reach the drawing step; its picture changes in every frame.
class DrawCounter final : public System {
 public:
  const char* name() const override { return "draw counter"; }
  bool prepare() override { return true; }
  void render() override { ++draws; }
  int draws = 0;
};

TEST(HiddenWindow, DrawsNoFramesAndTheClockDoesNotJumpWhenItIsShownAgain) {
  RuntimeOptions options;
  options.headless = false;
  options.maxFrames = 30;
  options.fixedStep = 0.0;  // the measured step, as a player's window runs
  Runtime rt(options);
  auto* window = rt.addSystem(std::make_unique<ScriptedWindow>());
  auto* counter = rt.addSystem(std::make_unique<DrawCounter>());
  Time::setTargetFrameRate(60);
  const auto started = std::chrono::steady_clock::now();
  rt.run();
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  EXPECT_EQ(window->framesWhileHidden, 0) << "a frame began while the window was hidden";
  EXPECT_EQ(window->waits, 6) << "the loop waits for events while hidden";
  EXPECT_EQ(counter->draws, 30) << "the hidden time runs no frames (and does not count towards --frames)";
  EXPECT_EQ(window->swaps, 30);
  ASSERT_EQ(window->frameTimes.size(), 30u);
  // Frame 10 hid the window; frame 11 is the first after it was shown again, 0.3 s later.
  EXPECT_GT(wallSeconds, 0.3);
  const double step = window->frameTimes[10] - window->frameTimes[9];
  EXPECT_LT(step, 0.05) << "the clock jumped over the time the window was hidden";
  EXPECT_GT(step, 0.0);
}

// The desktop backend knows when its window is hidden (SDL's offscreen driver can hide a
// window too; minimising needs a window manager).
TEST(HiddenWindow, TheSdlWindowSaysWhenItIsHidden) {
  auto* window = dynamic_cast<SdlWindow*>(rendertest::offscreenWindow());
  if (!window) GTEST_SKIP() << "no offscreen SDL window can be made here";
  EXPECT_FALSE(window->hidden());
  SDL_HideWindow(window->sdlWindow());
  EXPECT_TRUE(window->hidden());
  EXPECT_TRUE(window->asleep()) << "the runtime sleeps while it is hidden";
  SDL_ShowWindow(window->sdlWindow());
  EXPECT_FALSE(window->hidden());
  // Waiting with nothing to come returns after the time given.
  const auto started = std::chrono::steady_clock::now();
  window->waitForEvents(0.02);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 1.0);
}

}  // namespace
