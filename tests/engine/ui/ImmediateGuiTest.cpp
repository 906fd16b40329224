// The immediate-mode GUI pass, headless: events, order and what the drawing records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/ImmediateGui.hpp"
#include "engine/ui/UiSystem.hpp"

using namespace engine;

namespace {

// Records, in one list shared by the overlays, which component received which GUI event, so that
// order across components can be compared. Each frame of the runtime makes the UI system call
// onGUI, which appends to this list and draws; the tests then read the list or the system's record
// of draws. The list outlives a test, so SetUp empties it.
std::vector<std::string> calls;

// A fader-like overlay: the whole screen in a colour, its opacity set through the tint.
class Overlay : public ImmediateGui {
 public:
  std::string id;
  float alpha = 1.0f;
  glm::vec4 color{0.05f, 0.05f, 0.05f, 1.0f};
  void onGUI(GuiEvent& e) override {
    calls.push_back(id + (e.isRepaint() ? ".repaint" : ".layout"));
    e.tint.a = alpha;
    // Drawn in both events on purpose, so the draw record shows whether Layout is ignored.
    e.drawRect(GuiEvent::screenRect(), color);
  }
};

class ImmediateGuiPass : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    ui = rt.addSystem(UiSystem::headless());
  }
  Overlay* overlay(const std::string& id) {
    auto* o = GameObject::create(id)->addComponent<Overlay>();
    o->id = id;
    return o;
  }
  Runtime rt;
  UiSystem* ui = nullptr;
};

TEST_F(ImmediateGuiPass, LayoutThenRepaintEveryFrameForActiveComponentsInCreationOrder) {
  overlay("a");
  Overlay* b = overlay("b");
  Overlay* off = overlay("off");
  off->gameObject().setActive(false);
  rt.step();
  // All components get Layout before the first gets Repaint. Two active components with two events
  // each make the 4 calls; the inactive one adds none.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.layout", "b.layout", "a.repaint", "b.repaint"}));
  EXPECT_EQ(ui->lastGuiCalls(), 4);

  calls.clear();
  b->setEnabled(false);
  destroy(&off->gameObject());
  rt.step(2);
  // Two frames with only "a" left: neither the disabled nor the destroyed component is called.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.layout", "a.repaint", "a.layout", "a.repaint"}));
}

TEST_F(ImmediateGuiPass, RepaintRecordsFullScreenRectWithTintAlphaClamped) {
  Overlay* o = overlay("fader");
  struct Case {
    float alpha;
    float drawnAlpha;  // -1: nothing drawn
  };
  for (const Case c : {Case{0.4f, 0.4f}, Case{1.1f, 1.0f}, Case{-0.1f, -1.0f}, Case{0.0f, -1.0f}}) {
    SCOPED_TRACE(c.alpha);
    o->alpha = c.alpha;
    rt.step();
    // The record covers the last frame only; otherwise the rectangles of earlier cases would add
    // up.
    const auto& draws = ui->lastGuiDraws();
    if (c.drawnAlpha < 0.0f) {
      EXPECT_TRUE(draws.empty());
      continue;
    }
    ASSERT_EQ(draws.size(), 1u);  // the Layout event drew nothing
    EXPECT_EQ(draws[0].rect.min, glm::vec2(0.0f));
    EXPECT_EQ(draws[0].rect.size, glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
    // The rectangle's own alpha is 1, so the drawn alpha is the tint clamped to at most 1: 1.1
    // gives 1.
    EXPECT_NEAR(draws[0].color.a, c.drawnAlpha, 1e-6f);
    EXPECT_NEAR(draws[0].color.r, 0.05f, 1e-6f);
  }
}

}  // namespace
