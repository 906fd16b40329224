// The screen stack with the shipped screens as its screens, headless at 60 Hz: the game's
// fades and which call wins, a screen that blocks what is beneath it (the shape popups and the
// advert card use), which buttons a player can press, and calls on screens it does not hold.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/scenes/GameComponents.hpp"
#include "game/ui/ScreenStack.hpp"
#include "game/ui/UIGameplay.hpp"
#include "support/HeadlessScreens.hpp"

using namespace engine;
using game::ScreenStack;

namespace {

// Runs the screen stack against real prefabs on a bare canvas and checks what it reports and what
// the scene objects show. Tests add prefabs under string keys, call show, hide, the fades or
// release, step frames, then compare the stack's own answers with each object's active flag and
// CanvasGroup alpha. Press tests go further and send scripted mouse events through the input and
// event systems. A fresh canvas and stack are made for each test, and fades only advance while
// frames are stepped, so a check made straight after a call sees its immediate effect.
class ScreenStackTest : public ::testing::Test, protected testsupport::HeadlessScreens {
 protected:
  void SetUp() override {
    Screen::setSize(1080, 1920);  // one pixel per canvas unit
    canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    stack = std::make_unique<ScreenStack>(*canvas);
  }
  // The stack was built on the canvas, so it goes first, while the fixture's runtime is still
  // there.
  void TearDown() override { stack.reset(); }

  void frames(int n) { rt.step(n); }
  // Rounds to the nearest whole frame: 0.05 s is 3 frames, 0.16 s is 10 (9.6 rounded up) and 0.12
  // s is 7 (7.2 rounded down).
  void seconds(double s) { rt.step(static_cast<int>(s * 60.0 + 0.5)); }

  // Needs a screen the stack holds and that has a CanvasGroup; neither pointer is checked.
  float alpha(const char* name) { return stack->screen(name)->getComponent<CanvasGroup>()->alpha; }
  bool active(const char* name) { return stack->screen(name)->activeSelf(); }
  std::vector<std::string> pressable() const {
    std::vector<std::string> out;
    for (Button* b : stack->clickableButtons()) out.push_back(b->gameObject().name());
    return out;
  }
  static glm::vec2 centreOf(GameObject& o) { return RectTransform::frameOf(o)->screenBounds().center(); }
  // Writes the pointer position straight into the input state without a press, so asking does not
  // click anything. The position stays there afterwards.
  static bool overUi(glm::vec2 at) {
    Input::state().mouse = at;
    return EventSystem::isPointerOverGameObject();
  }
  // Steps frames past the release before returning, so callers can read their click counters at
  // once.
  void click(glm::vec2 at) {
    input->mouseDown(at, 0);
    input->mouseUp(at, 2);
    frames(4);
  }

  GameObject* canvas = nullptr;
  std::unique_ptr<ScreenStack> stack;
};

TEST_F(ScreenStackTest, ScreensStackInTheOrderTheyAreAddedAndShowAsTheirTemplatesSay) {
  stack->add("Hud", "UI/Gameplay");
  stack->add("Hint", "UI/Tutorial");
  stack->add("Done", "UI/LevelCompleted");
  EXPECT_EQ(stack->names(), (std::vector<std::string>{"Hud", "Hint", "Done"}));
  ASSERT_EQ(canvas->transform().childCount(), 3u);
  // Objects keep their prefab's name; the key given to add is known to the stack alone.
  EXPECT_EQ(canvas->transform().child(0)->gameObject().name(), "Gameplay");
  EXPECT_EQ(canvas->transform().child(2)->gameObject().name(), "LevelCompleted");
  EXPECT_TRUE(stack->isShown("Hud"));
  EXPECT_FALSE(stack->isShown("Hint")) << "the hint's template is inactive";
  EXPECT_EQ(stack->top(), "Hud");
  stack->show("Done");
  EXPECT_EQ(stack->top(), "Done");
  stack->show("Hint");
  // The top is the last added among the shown screens, so Hint, added before Done, stays beneath
  // it however late it is shown.
  EXPECT_EQ(stack->top(), "Done") << "showing does not change the order";
  stack->hide("Done");
  EXPECT_EQ(stack->top(), "Hint");
  EXPECT_FALSE(active("Done"));
}

TEST_F(ScreenStackTest, FadesEaseInOutAndEndHidden) {
  stack->add("Hint", "UI/Tutorial");
  frames(1);
  stack->fadeIn("Hint", 0.3f);
  EXPECT_TRUE(stack->isShown("Hint")) << "shown from the call on";
  EXPECT_TRUE(active("Hint"));
  EXPECT_FLOAT_EQ(alpha("Hint"), 0.0f);
  // 3 of the fade's 18 frames: in-out sine gives (1 - cos 30°) / 2, about 0.067, under the 0.1
  // checked below.
  seconds(0.05);
  const float early = alpha("Hint");
  seconds(0.10);  // half way: in-out sine is at one half
  EXPECT_NEAR(alpha("Hint"), 0.5f, 0.02f);
  EXPECT_LT(early, 0.1f) << "it starts slowly (linear would be at a sixth)";
  // 10 more frames make 19, one past the 18 the fade lasts.
  seconds(0.16);
  EXPECT_FLOAT_EQ(alpha("Hint"), 1.0f);

  stack->fadeOut("Hint", 0.2f);
  EXPECT_FALSE(stack->isShown("Hint")) << "hidden from the call on";
  EXPECT_TRUE(active("Hint")) << "still there while it fades";
  seconds(0.1);
  EXPECT_NEAR(alpha("Hint"), 0.5f, 0.02f);
  // Asked again while it fades (every accepted swipe asks): the fade runs on as it started.
  stack->fadeOut("Hint", 0.2f);
  // With the 6 frames before it this makes 13, one past the 12 of a 0.2 s fade. Had the second
  // call started the fade over, only 7 of 12 would have run and the screen would still be active.
  seconds(0.12);
  EXPECT_FALSE(active("Hint")) << "gone 0.2 s after the first call";
  EXPECT_NEAR(alpha("Hint"), 0.0f, 1e-4f);
}

TEST_F(ScreenStackTest, DelayedShowWaitsAndIsDroppedByALaterCall) {
  struct Case {
    const char* what;
    double callAfter;  // seconds after the delayed show; < 0: no second call
    bool fadeOut;      // the second call: fadeOut, or show
    bool shownAtEnd;
  } cases[] = {
      {"left alone", -1.0, false, true},
      {"dropped by a fade-out before it is due", 0.5, true, false},
      {"a show before it is due wins at once", 0.5, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stack = std::make_unique<ScreenStack>(*canvas);
    // Every case shares the one canvas, so each gets its own stack and key, and its screen is
    // destroyed at the end of the loop.
    const std::string name = std::string("Hint ") + c.what;
    stack->add(name, "UI/Tutorial");
    frames(1);
    // A fade of 0.3 s that starts after 1 s, its wait registered under tween id 4242.
    stack->fadeIn(name, 0.3f, 1.0f, 4242);
    EXPECT_FALSE(stack->isShown(name));
    EXPECT_TRUE(TweenManager::get().isPlaying(4242)) << "the pending show carries the id";
    if (c.callAfter >= 0.0) {
      seconds(c.callAfter);
      c.fadeOut ? stack->fadeOut(name, 0.2f) : stack->show(name);
      // Either second call must cancel the wait itself, not merely outlast it.
      EXPECT_FALSE(TweenManager::get().isPlaying(4242));
      EXPECT_EQ(stack->isShown(name), !c.fadeOut);
    } else {
      // 57 frames, 3 short of the 60 the delay lasts.
      seconds(0.95);
      EXPECT_FALSE(stack->isShown(name)) << "not before its second";
      EXPECT_FALSE(stack->screen(name)->activeSelf());
    }
    // Long enough for a wait that wrongly survived to show itself: after a second call at frame 30
    // this reaches frame 120, while the delay and fade would be over by frame 78.
    seconds(1.5);
    EXPECT_EQ(stack->isShown(name), c.shownAtEnd);
    EXPECT_EQ(stack->screen(name)->activeSelf(), c.shownAtEnd);
    if (c.shownAtEnd) {
      EXPECT_FLOAT_EQ(stack->screen(name)->getComponent<CanvasGroup>()->alpha, 1.0f);
    }
    destroy(stack->screen(name));
    frames(1);
  }
}

// What a popup or the advert card does: shown over the HUD it takes every press, on its own
// buttons or anywhere else, until it is hidden again.
TEST_F(ScreenStackTest, AScreenThatBlocksBelowTakesEveryPressWhileItIsShown) {
  GameObject* hudObject = stack->add("Hud", "UI/Gameplay");
  // The last argument makes this screen block those beneath it.
  stack->add("Popup", "UI/LevelCompleted", true);
  ASSERT_NE(hudObject, nullptr);
  frames(1);
  Button& skip = *hudObject->getComponent<game::UIGameplay>()->skipWallButton->getComponent<Button>();
  Button& next = *stack->screen("Popup")->find("NextButton")->getComponent<Button>();
  int skips = 0, nexts = 0;
  skip.onClick.add(&skip, "count", [&skips] { ++skips; });
  next.onClick.add(&next, "count", [&nexts] { ++nexts; });
  const glm::vec2 open(540.0f, 1500.0f);  // nothing of either screen there
  ASSERT_FALSE(overUi(open));

  struct Step {
    const char* what;
    bool popupShown;
    const char* top;
    std::vector<std::string> pressable;
    bool openSpotOverUi;
  } steps[] = {
      {"the HUD alone", false, "Hud", {"SkipWallButton"}, false},
      {"the popup over it", true, "Popup", {"HomeButton", "DubbleButton", "NextButton"}, true},
      {"the popup closed", false, "Hud", {"SkipWallButton"}, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The first step hides the popup too, so the HUD starts alone whatever the popup's template
    // says.
    s.popupShown ? stack->show("Popup") : stack->hide("Popup");
    frames(1);
    EXPECT_EQ(stack->top(), s.top);
    EXPECT_EQ(stack->acceptsClicks("Hud"), !s.popupShown);
    EXPECT_EQ(pressable(), s.pressable);
    EXPECT_EQ(overUi(open), s.openSpotOverUi) << "a press on the house reaches the scene only without the popup";
    // Counts are compared per step, because the counters run on through all three.
    const int skipsBefore = skips, nextsBefore = nexts;
    // Aimed at the HUD's button even while the popup covers it; that press must then be swallowed.
    click(centreOf(skip.gameObject()));
    EXPECT_EQ(skips - skipsBefore, s.popupShown ? 0 : 1);
    if (s.popupShown) {
      click(centreOf(next.gameObject()));
      EXPECT_EQ(nexts - nextsBefore, 1) << "the popup's own buttons still work";
    }
  }
}

TEST_F(ScreenStackTest, AButtonOffTheEdgeOrNotYetPoppedInCannotBePressed) {
  GameObject* hudObject = stack->add("Hud", "UI/Gameplay");
  GameObject* done = stack->add("Done", "UI/LevelCompleted");
  stack->show("Done");
  frames(1);
  // Neither screen blocks, so the buttons of both are listed, the lower screen's first.
  ASSERT_EQ(pressable(), (std::vector<std::string>{"SkipWallButton", "HomeButton", "DubbleButton", "NextButton"}));
  // Still clickable as a button, but where no pointer reaches it.
  GameObject& skip = *hudObject->getComponent<game::UIGameplay>()->skipWallButton;
  RectTransform::of(skip).anchoredPosition.x = game::UIGameplay::hiddenX;
  for (const char* name : {"HomeButton", "DubbleButton", "NextButton"})
    done->find(name)->transform().setLocalScale(glm::vec3(0.0f));
  frames(1);
  // The button's own state has not changed; the stack's list leaves it out because of where it
  // stands.
  EXPECT_TRUE(skip.getComponent<Button>()->isClickable());
  EXPECT_TRUE(pressable().empty()) << testing::PrintToString(pressable());
}

TEST_F(ScreenStackTest, AScreenWithoutAGroupAppearsAndGoesAtOnce) {
  LogCapture log;
  stack->add("Done", "UI/LevelCompleted");
  stack->fadeIn("Done", 0.3f);
  // No frame is stepped between call and check: without a group to fade, the change happens inside
  // the call.
  EXPECT_TRUE(active("Done"));
  EXPECT_TRUE(stack->isShown("Done"));
  stack->fadeOut("Done", 0.2f);
  EXPECT_FALSE(active("Done"));
  EXPECT_TRUE(log.contains("screen \"Done\" has no CanvasGroup"));
}

TEST_F(ScreenStackTest, CallsOnScreensItDoesNotHoldAreLoggedAndChangeNothing) {
  LogCapture log;
  stack->add("Hud", "UI/Gameplay");
  // A prefab that cannot be loaded yields null and leaves no entry, so the calls below meet an
  // unknown key.
  EXPECT_EQ(stack->add("Lost", "UI/NoSuchScreen"), nullptr);
  EXPECT_EQ(stack->names(), std::vector<std::string>{"Hud"});
  stack->show("Lost");
  stack->fadeIn("Lost", 0.3f);
  stack->fadeOut("Lost", 0.2f);
  stack->hide("Lost");
  stack->release("Lost");
  EXPECT_EQ(stack->top(), "Hud");
  EXPECT_FALSE(stack->isShown("Lost"));
  EXPECT_EQ(stack->screen("Lost"), nullptr);
  // The message opens with the name of the call, so each of the five has to report for itself.
  for (const char* call : {"show", "fadeIn", "fadeOut", "hide", "release"})
    EXPECT_TRUE(log.contains(std::string(call) + ": there is no screen \"Lost\"")) << call;
}

TEST_F(ScreenStackTest, AReleasedScreenCountsAsHiddenAndAGoneOneIsNotShown) {
  GameObject* menu = stack->add("Menu", "UI/Menu");
  stack->add("Hud", "UI/Gameplay");
  stack->release("Hud");
  EXPECT_FALSE(stack->isShown("Hud"));
  EXPECT_TRUE(stack->screen("Hud")->activeSelf()) << "released, not touched";
  // Hud was added later and its object is still active, yet the top falls to Menu because a
  // released screen no longer counts.
  EXPECT_EQ(stack->top(), "Menu");
  destroy(menu);
  frames(1);
  // With Hud released and Menu's object destroyed, nothing is left shown and the top is an empty
  // string.
  EXPECT_EQ(stack->top(), "");
}

}  // namespace
