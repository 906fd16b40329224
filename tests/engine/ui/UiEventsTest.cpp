// Pointers over the UI, pointer events and clicks, headless through scripted input.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestScene.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

using namespace engine;

namespace {

// The game's "tap outside the UI" pattern: the scene behind the UI counts presses that are
// not over a UI element.
class SceneTaps : public Component {
 public:
  // Running total over the whole test, so a later expectation includes the taps of earlier clicks.
  int taps = 0;

 protected:
  // The mouse and the touches are asked about separately: without an argument the query answers
  // for the mouse position, with a finger id for that finger. Only the frame in which a press
  // begins counts, so a release outside the UI adds nothing.
  void update() override {
    if (Input::getMouseButtonDown(0) && !EventSystem::isPointerOverGameObject()) ++taps;
    for (const Touch& t : Input::touches())
      if (t.phase == TouchPhase::Began && !EventSystem::isPointerOverGameObject(t.fingerId)) ++taps;
  }
};

// Writes each event as id, kind and pointer id into one list, so a test can compare the order of
// events as well as their number. The mouse arrives as pointer -1, which is why a mouse press on
// "next" reads "next.down-1", while finger 7 gives "next.down7".
class PointerLog : public Component, public PointerHandler {
 public:
  // Not owned, and used without a null check: a test has to set it before the first pointer event,
  // and the vector has to outlive the frames that are stepped.
  std::vector<std::string>* log = nullptr;
  std::string id;
  void onPointerDown(const PointerEvent& e) override { log->push_back(id + ".down" + std::to_string(e.pointerId)); }
  void onPointerUp(const PointerEvent& e) override { log->push_back(id + ".up" + std::to_string(e.pointerId)); }
  void onPointerClick(const PointerEvent& e) override { log->push_back(id + ".click" + std::to_string(e.pointerId)); }
};

class UiEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    input = rt.addSystem(std::make_unique<ScriptedInput>());
    ui = rt.addSystem(UiSystem::headless());
    Screen::setSize(1080, 1920);  // one pixel per canvas unit
    canvas = uitest::makeCanvas();
    scene = GameObject::create("Scene")->addComponent<SceneTaps>();
  }

  // Takes the centre in screen pixels from the lower left, while makeChild places from the canvas
  // centre, hence the subtraction: (540, 400) becomes (0, -560). This holds only for the 1080 x
  // 1920 screen of SetUp. The callback keeps the clicks pointer, so the counter must live as long
  // as the button can be clicked.
  Button* makeButton(const std::string& name, glm::vec2 centre, glm::vec2 size, int* clicks) {
    GameObject* o = uitest::makeChild(canvas, name, centre - glm::vec2(540, 960), size);
    uitest::addImage(o);
    auto* b = o->addComponent<Button>();
    b->onClick.add(this, name.c_str(), [clicks] { ++*clicks; });
    return b;
  }

  // Press and release fall in different frames, 0 and 1, and three steps run past both. Each call
  // starts from frame 0 again, so clicks can follow one another in a test.
  void click(glm::vec2 at) {
    input->mouseDown(at, 0);
    input->mouseUp(at, 1);
    rt.step(3);
  }

  Runtime rt;
  ScriptedInput* input = nullptr;
  UiSystem* ui = nullptr;
  GameObject* canvas = nullptr;
  SceneTaps* scene = nullptr;
};

// No frame is stepped here: the input state is written by hand and the queries must answer from
// the scene as it stands, right after each change.
TEST_F(UiEvents, PointerOverUiFollowsWhatCanBeHit) {
  int clicks = 0;
  Button* button = makeButton("Play", {540, 400}, {300, 120}, &clicks);
  GameObject* o = &button->gameObject();
  Image* image = o->getComponent<Image>();
  auto* group = o->addComponent<CanvasGroup>();
  // A resting finger over the button, with an id that differs from the mouse, so both forms of the
  // query are checked against the same spot.
  Input::state().touches.push_back(Touch{3, {540, 400}, {0, 0}, TouchPhase::Stationary});

  struct Case {
    const char* what;
    std::function<void()> change;
    bool over;
  };
  const std::vector<Case> cases = {
      {"on the button", [] {}, true},
      {"group alpha 0 still catches the pointer", [&] { group->alpha = 0.0f; }, true},
      {"colour alpha 0 too", [&] { image->color.a = 0.0f; }, true},
      {"a group that lets raycasts through", [&] { group->blocksRaycasts = false; }, false},
      {"not a raycast target", [&] { image->raycastTarget = false; }, false},
      {"image disabled", [&] { image->setEnabled(false); }, false},
      {"object inactive", [&] { o->setActive(false); }, false},
      {"canvas disabled", [&] { canvas->getComponent<Canvas>()->setEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Everything a case may change is put back first, so each case differs from the plain button
    // in one property. A new case that changes something else needs its reset here too.
    group->alpha = 1.0f;
    image->color.a = 1.0f;
    group->blocksRaycasts = true;
    image->raycastTarget = true;
    image->setEnabled(true);
    o->setActive(true);
    canvas->getComponent<Canvas>()->setEnabled(true);
    c.change();
    Input::state().mouse = {540, 400};
    EXPECT_EQ(EventSystem::isPointerOverGameObject(), c.over);
    EXPECT_EQ(EventSystem::isPointerOverGameObject(3), c.over);
    // Just outside the button's edge, and an unknown finger, are never over it.
    Input::state().mouse = {540 + 151, 400};
    // The button is 300 wide around x = 540 and ends at 690, so x = 691 lies one pixel beyond it.
    EXPECT_FALSE(EventSystem::isPointerOverGameObject());
    EXPECT_FALSE(EventSystem::isPointerOverGameObject(4));
  }
}

TEST_F(UiEvents, ClickReachesTheTopmostButtonOnlyAndNotTheSceneBehind) {
  int back = 0, front = 0;
  makeButton("Back", {540, 400}, {600, 300}, &back);
  makeButton("Front", {540, 400}, {300, 120}, &front);  // later sibling: drawn on top

  click({540, 400});
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  EXPECT_EQ(scene->taps, 0);

  // x = 790 is past the front button, which spans 390 to 690, but within the back one, which spans
  // 240 to 840.
  click({540 + 250, 400});  // on the back button only
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 1);
  EXPECT_EQ(scene->taps, 0);

  click({100, 1500});  // on nothing: the scene gets it
  EXPECT_EQ(front + back, 2);
  EXPECT_EQ(scene->taps, 1);
}

// Being hit and being clickable are separate: the image remains a raycast target in every case, so
// the press is kept from the scene although no click follows.
TEST_F(UiEvents, NonClickableButtonIgnoresClicksButStillShieldsTheScene) {
  int clicks = 0;
  Button* b = makeButton("Settings", {540, 400}, {300, 120}, &clicks);
  GameObject* panel = canvas;
  struct Case {
    const char* what;
    std::function<void(bool)> set;  // true: make it non-clickable, false: undo
  };
  const std::vector<Case> cases = {
      {"interactable off", [&](bool off) { b->interactable = !off; }},
      {"button component disabled", [&](bool off) { b->setEnabled(!off); }},
      {"a group above not interactable",
       [&](bool off) {
         // The group is added to the canvas on the first call and found again by the undoing call,
         // so the button has a single group above it.
         auto* g = panel->getComponent<CanvasGroup>();
         if (!g) g = panel->addComponent<CanvasGroup>();
         g->interactable = !off;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(true);
    EXPECT_FALSE(b->isClickable());
    click({540, 400});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(scene->taps, 0);
    c.set(false);
    EXPECT_TRUE(b->isClickable());
  }
  // With every case undone the same button takes a click again. The total of exactly 1 also shows
  // that none of the earlier clicks was held back and delivered late.
  click({540, 400});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, PressTargetGetsDownUpAndClickFromAChildGraphic) {
  std::vector<std::string> log;
  // The handler sits on the button object; the pointer hits its label, a child.
  GameObject* buttonObj = uitest::makeChild(canvas, "Next", {0, 0}, {400, 200});
  auto* handler = buttonObj->addComponent<PointerLog>();
  handler->log = &log;
  handler->id = "next";
  auto* label = uitest::makeStretched(buttonObj, "Label")->addComponent<Text>();
  label->text = "NEXT";

  click({540, 960});
  EXPECT_EQ(log, (std::vector<std::string>{"next.down-1", "next.up-1", "next.click-1"}));

  // Released elsewhere: the press target still gets its up, but no click.
  log.clear();
  // The press lands on the button, which spans 340 to 740 by 860 to 1060, and the release at (100,
  // 100) is well outside it.
  input->mouseDown({540, 960}, 0);
  input->mouseUp({100, 100}, 2);
  rt.step(4);
  EXPECT_EQ(log, (std::vector<std::string>{"next.down-1", "next.up-1"}));

  // Touches: a finger that ends over it clicks, a cancelled one does not.
  log.clear();
  input->touchBegin({540, 960}, 0, 7);
  input->touchEnd({540, 960}, 1, 7);
  input->touchBegin({540, 960}, 3, 8);
  input->touchCancel(4, 8);
  rt.step(6);
  EXPECT_EQ(log, (std::vector<std::string>{"next.down7", "next.up7", "next.click7", "next.down8", "next.up8"}));
  EXPECT_EQ(scene->taps, 0);
}

TEST_F(UiEvents, PressedButtonTintsItsImageUntilReleased) {
  int clicks = 0;
  Button* b = makeButton("Play", {540, 400}, {300, 120}, &clicks);
  Image* img = b->gameObject().getComponent<Image>();
  input->mouseDown({540, 400}, 0);
  // One step handles the press alone, so the held state can be examined before the release is
  // scripted for the next step.
  rt.step();
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(img->stateTint, b->pressedTint);
  EXPECT_EQ(img->color, glm::vec4(1.0f));  // colour tweens are left alone
  input->mouseUp({540, 400}, 0);
  rt.step();
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(img->stateTint, glm::vec4(1.0f));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
