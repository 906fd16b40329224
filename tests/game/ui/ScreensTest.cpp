// The menu, HUD and level-complete screens as shipped (their prefabs under assets/UI), driven
// headless frame by frame at 60 Hz: the label, the skip-wall slides, the menu's exit, the
// level-complete entrance, the panels that put the skip-wall button away, and which parts of
// the screens catch the pointer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Texture.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ClickBinding.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/scenes/GameComponents.hpp"
#include "game/state/Var.hpp"
#include "game/ui/NextButtonScript.hpp"
#include "game/ui/UIGameplay.hpp"
#include "game/ui/UILevelCompleted.hpp"
#include "game/ui/UIMenu.hpp"
#include "game/ui/oneneble.hpp"
#include "support/HeadlessScreens.hpp"

using namespace engine;
using game::UIGameplay;
using game::UILevelCompleted;
using game::UIMenu;

namespace {

class Screens : public ::testing::Test, protected testsupport::HeadlessScreens {
 protected:
  void SetUp() override {
    Screen::setSize(1080, 1920);  // one pixel per canvas unit
    canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
  }
  void TearDown() override {
    Device::setPlatform(PlatformKind::Desktop);
    UILevelCompleted::hideBannerHook = nullptr;
  }

  GameObject* screen(const char* path) {
    const Prefab* prefab = Resources::load(path);
    if (!prefab) {
      // The ASSERT macros return without a value and cannot be used in a function that returns a
      // pointer, so the failure is recorded here and the caller checks for null.
      ADD_FAILURE() << path << " does not load";
      return nullptr;
    }
    return prefab->instantiate(&canvas->transform());
  }
  UIGameplay* hud() {
    GameObject* o = screen("UI/Gameplay");
    return o ? o->getComponent<UIGameplay>() : nullptr;
  }
  // The level-complete screen, still inactive, wired to the HUD's skip-wall button.
  UILevelCompleted* levelCompleted(UIGameplay& h) {
    GameObject* o = screen("UI/LevelCompleted");
    if (!o) return nullptr;
    EXPECT_FALSE(o->activeSelf()) << "the level-complete screen is inactive at rest";
    // The true makes the search include inactive objects; the screen is inactive at this point and
    // would otherwise not be found.
    auto* c = o->getComponentInChildren<UILevelCompleted>(true);
    // The button belongs to the HUD, another prefab, so the reference is set here before the
    // screen is first activated.
    c->skipbutton = h.skipWallButton;
    return c;
  }

  // Frames of 1/60 s.
  void frames(int n) { rt.step(n); }
  // Rounded to whole frames: 0.25 s is 15 frames, 1.7 s is 102, and 0.0 s runs none.
  void seconds(double s) { rt.step(static_cast<int>(s * 60.0 + 0.5)); }

  static float x(const UIGameplay& h) { return RectTransform::of(*h.skipWallButton.get()).anchoredPosition.x; }
  static bool clickable(const UIGameplay& h) { return h.skipWallButton->getComponent<Button>()->isClickable(); }
  static glm::vec2 centreOf(GameObject& o) { return RectTransform::frameOf(o)->screenBounds().center(); }
  static bool overUi(glm::vec2 at) {
    // Moves the pointer by writing the input state directly, so a query needs no scripted event
    // and no extra frame.
    Input::state().mouse = at;
    return EventSystem::isPointerOverGameObject();
  }

  GameObject* canvas = nullptr;
};

TEST_F(Screens, HudLabelShowsTheStoredLevel) {
  struct Case {
    const char* what;
    int stored;  // 0: nothing stored
    const char* label;
  } cases[] = {{"nothing stored", 0, "LEVEL 1"}, {"level 12 stored", 12, "LEVEL 12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the row before stored, so that the first label comes from the default level and
    // not from an old value.
    Prefs::deleteAll();
    if (c.stored) game::Var::setLevel(c.stored);
    UIGameplay* h = hud();
    ASSERT_NE(h, nullptr);
    frames(1);
    EXPECT_EQ(h->levelLabel->text, c.label);
    // Each row builds its own HUD, because the label is checked as it stands after the screen's
    // first frame, not after a later change of the level.
    destroy(&h->gameObject());
    frames(1);
  }
}

TEST_F(Screens, HidingTwiceSlidesOnFromWhereTheButtonIsAndEndsHidden) {
  UIGameplay* h = hud();
  ASSERT_NE(h, nullptr);
  frames(1);
  ASSERT_FLOAT_EQ(x(*h), UIGameplay::shownX);
  // Kept to show at the end that the slide moves the button sideways and leaves its height alone.
  const float restY = RectTransform::of(*h->skipWallButton.get()).anchoredPosition.y;
  ASSERT_TRUE(clickable(*h));

  h->hideSkipWallButton();
  EXPECT_FALSE(clickable(*h)) << "no longer clickable from the call on";
  // 12 of the slide's 30 frames, so the button must be strictly between its two places.
  seconds(0.2);
  const float midway = x(*h);
  EXPECT_GT(midway, UIGameplay::shownX);
  EXPECT_LT(midway, UIGameplay::hiddenX);
  EXPECT_TRUE(h->skipWallButton->activeInHierarchy()) << "it stays visible while it slides out";

  // The second hide (the level is complete right after its last wall) stops the first slide
  // and starts a fresh half-second one from here: no jump back, and not finished when the
  // first would have been.
  const std::size_t slides = TweenManager::get().activeCount();
  h->hideSkipWallButton();
  EXPECT_EQ(TweenManager::get().activeCount(), slides) << "the first slide was stopped, not left running";
  float last = x(*h);
  // These 18 frames and the 12 before them make 30, the moment the first slide would have ended.
  // The position must not drop in any frame, which a jump back to the start would cause.
  for (int i = 0; i < 18; ++i) {
    frames(1);
    EXPECT_GE(x(*h), last - 1e-3f) << "frame " << i;
    last = x(*h);
  }
  EXPECT_LT(x(*h), UIGameplay::hiddenX - 1.0f) << "0.5 s after the first hide, the second slide is still running";
  seconds(0.5);
  EXPECT_FLOAT_EQ(x(*h), UIGameplay::hiddenX);
  EXPECT_FALSE(clickable(*h));
  EXPECT_FLOAT_EQ(RectTransform::of(*h->skipWallButton.get()).anchoredPosition.y, restY);
  // The canvas is 1080 wide, so a left edge at 1080 or more means that no part of the button is
  // still visible.
  EXPECT_GE(RectTransform::frameOf(*h->skipWallButton.get())->screenBounds().min.x, 1080.0f)
      << "hidden is entirely off the right edge";
}

TEST_F(Screens, ShowingJumpsOffScreenAndSlidesInClickable) {
  struct Case {
    const char* what;
    bool putAway;  // a panel had deactivated the button
  } cases[] = {{"during a hide slide", false}, {"while a panel has put it away", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UIGameplay* h = hud();
    ASSERT_NE(h, nullptr);
    frames(1);
    GameObject& button = *h->skipWallButton.get();
    h->hideSkipWallButton();
    // Stops the hide half way, at 15 of 30 frames, so that showing has a running slide to replace.
    seconds(0.25);
    ASSERT_GT(x(*h), UIGameplay::shownX);
    ASSERT_LT(x(*h), UIGameplay::hiddenX);
    // Showing must also activate the button again, not just move it, as a panel may have switched
    // the object off.
    if (c.putAway) button.setActive(false);

    // Counted with the hide slide still active. Showing stops that one and starts its own, so the
    // number stays the same; one more would mean two slides pulling at the same x.
    const std::size_t slides = TweenManager::get().activeCount();
    h->showSkipWallButton();
    EXPECT_EQ(TweenManager::get().activeCount(), slides) << "the hide slide was stopped";
    EXPECT_FLOAT_EQ(x(*h), UIGameplay::hiddenX) << "it jumps to the start of the slide-in";
    EXPECT_TRUE(button.activeInHierarchy());
    EXPECT_TRUE(clickable(*h));
    // Three frames are enough to see movement, so the slide-in has no delay.
    frames(3);
    EXPECT_LT(x(*h), UIGameplay::hiddenX - 1.0f) << "the button moves in at once";
    seconds(0.5);
    EXPECT_NEAR(x(*h), UIGameplay::shownX, 1e-3f);
    EXPECT_TRUE(clickable(*h));
    destroy(&h->gameObject());
    frames(1);
  }
}

TEST_F(Screens, MenuPulsesAndLeavesOnExit) {
  screen("UI/Gameplay");
  GameObject* menuObject = screen("UI/Menu");
  ASSERT_NE(menuObject, nullptr);
  // The menu destroys itself during this test. The Ref turns false when that happens, where a
  // plain pointer would be left dangling.
  Ref<UIMenu> menu(menuObject->getComponent<UIMenu>());
  frames(1);
  // These references point into the menu and may be used until it is destroyed, two seconds after
  // animateOnExit().
  Image& prompt = *menu->tap_to_play.get();
  Button& settings = *menu->settings.get();
  Image& settingsImage = *settings.gameObject().getComponent<Image>();
  CanvasGroup& promptGroup = *prompt.gameObject().getComponent<CanvasGroup>();

  // A first touch on the settings button lands on the UI, so it does not start the level;
  // one on the prompt or the logo goes through to the scene and does.
  EXPECT_TRUE(overUi(centreOf(settings.gameObject())));
  EXPECT_FALSE(overUi(centreOf(prompt.gameObject())));
  EXPECT_FALSE(overUi(centreOf(menu->logo->gameObject())));

  // The prompt swings between its scene scale and 0.9 every 0.4 s.
  seconds(0.4);
  EXPECT_NEAR(prompt.transform().localScale().x, 0.9f, 0.01f);
  seconds(0.4);
  EXPECT_NEAR(prompt.transform().localScale().x, 1.0f, 0.01f);

  menu->animateOnExit();
  EXPECT_FALSE(settings.isClickable()) << "the settings button stops reacting at the call";
  EXPECT_FLOAT_EQ(settingsImage.color.a, 1.0f) << "while it is still fully visible";
  EXPECT_TRUE(overUi(centreOf(settings.gameObject()))) << "and still catches the pointer while it fades";
  // All three fades must be over after 15 frames. The menu object itself lives on, invisible,
  // until its delayed removal.
  seconds(0.25);
  EXPECT_NEAR(promptGroup.alpha, 0.0f, 1e-4f);
  EXPECT_NEAR(menu->logo->color.a, 0.0f, 1e-4f);
  EXPECT_NEAR(settingsImage.color.a, 0.0f, 1e-4f);

  seconds(1.7);  // 1.95 s after the call
  EXPECT_TRUE(menu) << "the menu lives until 2 s after the call";
  // The call was 117 frames ago, and these six make 123, past the 120 of two seconds.
  seconds(0.1);
  EXPECT_FALSE(menu) << "and is gone after";
  // The whole object has left the canvas, not just the UIMenu component.
  EXPECT_EQ(canvas->find("Menu"), nullptr);
}

TEST_F(Screens, LevelCompletedHidesTheSkipButtonAndPopsTheNextButtonInBeforeItPulses) {
  UIGameplay* h = hud();
  ASSERT_NE(h, nullptr);
  UILevelCompleted* done = levelCompleted(*h);
  ASSERT_NE(done, nullptr);
  int bannerHides = 0;
  UILevelCompleted::hideBannerHook = [&bannerHides] { ++bannerHides; };
  frames(1);
  GameObject& skip = *h->skipWallButton.get();
  ASSERT_TRUE(skip.activeInHierarchy());

  // Activating the screen is enough to put the skip button away and hide the banner. The entrance
  // is a separate step that starts with animate().
  done->gameObject().setActive(true);
  EXPECT_FALSE(skip.activeSelf()) << "the skip-wall button is put away with the screen";
  EXPECT_EQ(bannerHides, 1);

  RectTransform& ribbon = RectTransform::of(done->topRibbon->gameObject());
  // Has to be read before animate(), which sets the ribbon to 0 at once and then moves it back to
  // this height.
  const float ribbonRestY = ribbon.anchoredPosition.y;
  Button& next = *done->nextButton.get();
  GameObject& content = *next.gameObject().getComponent<game::NextButtonScript>()->content.get();
  done->animate();
  EXPECT_FLOAT_EQ(ribbon.anchoredPosition.y, 0.0f) << "the ribbon starts at anchored y 0";
  EXPECT_TRUE(done->confetiRain->gameObject().activeInHierarchy());
  EXPECT_TRUE(done->confetiRain->isPlaying());

  // 0 ... 1.5 s: nothing to see or hit; a tap there reaches the scene behind.
  for (int f = 1; f < 90; ++f) {
    frames(1);
    ASSERT_EQ(next.transform().localScale(), glm::vec3(0.0f)) << "frame " << f;
  }
  // At scale 0 the button covers no area, so it does not catch the pointer although it is active.
  EXPECT_FALSE(overUi(centreOf(next.gameObject())));
  EXPECT_NEAR(ribbon.anchoredPosition.y, ribbonRestY, 1e-3f) << "the ribbon has landed after 0.75 s";

  // 1.5 ... 2 s: the pop-in; the content does not pulse yet.
  bool grew = false;
  // Frames 90 to 119 belong to the pop-in. The content has to stay at exactly 1 meanwhile, because
  // it is a child, and a pulse of its own would multiply with the growing scale of the button.
  for (int f = 90; f < 120; ++f) {
    frames(1);
    grew = grew || next.transform().localScale().x > 0.0f;
    ASSERT_EQ(content.transform().localScale(), glm::vec3(1.0f)) << "frame " << f;
  }
  EXPECT_TRUE(grew);
  // Frame 120, two seconds after animate(): the button is at full size and can be hit.
  frames(1);
  EXPECT_NEAR(next.transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_TRUE(overUi(centreOf(next.gameObject())));

  // After the pop-in the content swings to 0.925 and back every half second.
  seconds(0.5);
  EXPECT_NEAR(content.transform().localScale().x, 0.925f, 0.005f);
  seconds(0.5);
  EXPECT_NEAR(content.transform().localScale().x, 1.0f, 0.005f);
  // The pulse works on the content, so the button's own scale stays at 1 after the pop-in.
  EXPECT_NEAR(next.transform().localScale().x, 1.0f, 1e-4f);

  done->gameObject().setActive(false);
  EXPECT_TRUE(skip.activeSelf()) << "closing the screen gives the button back";
}

// A panel with oneneble over the HUD: the button goes while the panel is open and comes back
// as it was, wherever its slide had got to.
// The confetti is laid out for a 9:16 phone: the rain 8 wide with 40 pieces a second and a
// burst of 60, the opening burst 5 wide with 220 pieces. A 16:9 window sees 3.16 times as much
// across (16/9 over 9/16) and gets all of it that much wider and fuller; a second celebration
// starts again from the layout, not from the last one's.
TEST_F(Screens, ConfettiWidensWithTheScreenFromItsPortraitLayout) {
  UIGameplay* h = hud();
  ASSERT_NE(h, nullptr);
  UILevelCompleted* done = levelCompleted(*h);
  ASSERT_TRUE(done && done->confetiRain);
  ParticleSystem& rain = *done->confetiRain;
  Transform* openingAt = rain.transform().find("Opening");
  ASSERT_NE(openingAt, nullptr);
  ParticleSystem* opening = openingAt->gameObject().getComponent<ParticleSystem>();
  ASSERT_NE(opening, nullptr);
  struct Case {
    int width, height;
    float widen;
  } cases[] = {{1280, 720, (1280.0f / 720.0f) / (9.0f / 16.0f)}, {1080, 1920, 1.0f}, {444, 960, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::setSize(c.width, c.height);
    done->fitConfettiToScreen();
    done->fitConfettiToScreen();
    EXPECT_NEAR(rain.boxSize.x, 8.0f * c.widen, 1e-3f);
    EXPECT_NEAR(rain.emissionRate, 40.0f * c.widen, 1e-3f);
    ASSERT_EQ(rain.bursts.size(), 1u);
    EXPECT_NEAR(rain.bursts[0].count, 60.0f * c.widen, 0.5f);
    EXPECT_NEAR(opening->boxSize.x, 5.0f * c.widen, 1e-3f);
    ASSERT_EQ(opening->bursts.size(), 1u);
    EXPECT_NEAR(opening->bursts[0].count, 220.0f * c.widen, 0.5f);
    EXPECT_GE(opening->maxParticles, opening->bursts[0].count) << "the whole burst fits";
  }
}

// A panel with oneneble over the HUD: the button goes while the panel is open and comes back
// as it was, wherever its slide had got to.
TEST_F(Screens, PanelPutsTheSkipButtonAwayAndGivesItBackAsItWas) {
  // The last two fields are the state expected after the panel has closed. The button returns with
  // the place and clickability that the HUD last asked for, not reset to shown.
  struct Case {
    const char* what;
    bool hide;
    double openAfter;  // seconds after the hide (if any) that the panel opens
    float x;
    bool clickable;
  } cases[] = {
      {"shown", false, 0.0, UIGameplay::shownX, true},
      {"slid out before", true, 0.6, UIGameplay::hiddenX, false},
      {"opened while it slides out", true, 0.1, UIGameplay::hiddenX, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UIGameplay* h = hud();
    ASSERT_NE(h, nullptr);
    GameObject* panel = GameObject::create("Popup");
    // Switched off before the component is added, so that oneneble is not enabled while btnskip is
    // still unset.
    panel->setActive(false);
    panel->transform().setParent(&canvas->transform(), false);
    panel->addComponent<game::oneneble>()->btnskip = h->skipWallButton;
    frames(1);
    GameObject& skip = *h->skipWallButton.get();

    if (c.hide) h->hideSkipWallButton();
    seconds(c.openAfter);
    panel->setActive(true);
    EXPECT_FALSE(skip.activeSelf());
    // Longer than the half-second slide, so a slide that was under way has had time to end before
    // the panel closes.
    seconds(1.0);
    panel->setActive(false);
    EXPECT_TRUE(skip.activeInHierarchy());
    EXPECT_FLOAT_EQ(x(*h), c.x);
    EXPECT_EQ(clickable(*h), c.clickable);

    destroy(panel);
    destroy(&h->gameObject());
    frames(1);
  }
}

// The buttons call the scene's level controller, found by type when they are clicked.
TEST_F(Screens, ButtonsAreBoundToTheLevelController) {
  UIGameplay* h = hud();
  ASSERT_NE(h, nullptr);
  UILevelCompleted* done = levelCompleted(*h);
  ASSERT_NE(done, nullptr);
  struct Case {
    // The button is taken from the instantiated prefab, so the bindings checked are the shipped
    // ones.
    Button* button;
    const char* operation;
  } cases[] = {{h->skipWallButton->getComponent<Button>(), "SkipWallVideo"},
               {done->nextButton.get(), "didSelectLevelCompletedNext"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    ASSERT_NE(c.button, nullptr);
    // More than one binding would make a single click start several operations.
    ASSERT_EQ(c.button->clickBindings.size(), 1u);
    const ClickBinding& b = c.button->clickBindings[0];
    EXPECT_TRUE(b.anyObject);
    // Component and operation are stored as text and are not checked by the compiler. Renaming
    // either in the code also needs a change in the prefab and here.
    EXPECT_EQ(b.component, "GameplayController");
    EXPECT_EQ(b.operation, c.operation);
  }
}

TEST_F(Screens, SkipWallButtonShowsThePlatformsFace) {
  struct Case {
    PlatformKind platform;
    bool ios;
  } cases[] = {{PlatformKind::Ios, true}, {PlatformKind::Android, false}, {PlatformKind::Desktop, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Device::platformName(c.platform));
    // The platform is set before the HUD is created. The face is checked straight after that
    // without a frame in between, so it must be chosen during instantiation.
    Device::setPlatform(c.platform);
    UIGameplay* h = hud();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->skipWallButton->find("IosContent")->activeSelf(), c.ios);
    // Desktop falls on the Android side: the iOS face is for iOS alone, and one of the two faces
    // is shown in each row.
    EXPECT_EQ(h->skipWallButton->find("AndroidContent")->activeSelf(), !c.ios);
    destroy(&h->gameObject());
    frames(1);
  }
}

TEST_F(Screens, SwipeHintIsInactiveAtRestAndLetsSwipesThrough) {
  GameObject* hint = screen("UI/Tutorial");
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->activeSelf());
  ASSERT_NE(hint->getComponent<CanvasGroup>(), nullptr);
  // The hint has to be active for the pointer checks to mean something, since an inactive one
  // would not catch a swipe anyway.
  hint->setActive(true);
  frames(1);
  EXPECT_FALSE(overUi(centreOf(*hint)));
  // The hand is asked separately because it is an object of its own, which could catch the pointer
  // even if the hint around it did not.
  EXPECT_FALSE(overUi(centreOf(*hint->find("Hand"))));
}

// The textures are generated by tools/uiart and committed; an image whose file is missing
// would only show up as a plain shape on screen.
TEST_F(Screens, EveryTextureTheScreensUseLoads) {
  int textured = 0;
  for (const char* path : {"UI/Menu", "UI/Gameplay", "UI/LevelCompleted", "UI/Tutorial"}) {
    GameObject* o = screen(path);
    ASSERT_NE(o, nullptr);
    // Inactive images count as well. Two of these four screens are inactive at rest, and so is one
    // of the skip button's two faces.
    for (Image* image : o->getComponentsInChildren<Image>(true)) {
      // An image without a texture name is a plain shape on purpose and has nothing to load.
      if (image->texture.empty()) continue;
      ++textured;
      const Texture* t = Texture::find(image->texture);
      EXPECT_TRUE(t && t->width() > 0) << path << ": " << image->gameObject().name() << " uses " << image->texture;
    }
  }
  // Guards against a loop that passes because it found no textured image at all.
  EXPECT_GT(textured, 0);
}

TEST_F(Screens, MissingReferencesAreLoggedAndChangeNothing) {
  LogCapture log;
  // Components on bare objects have none of the references that a prefab would fill in. The frame
  // below lets them start, and then each method has to log what is not set and return without
  // touching it.
  auto* h = GameObject::create("Hud")->addComponent<UIGameplay>();
  auto* done = GameObject::create("Done")->addComponent<UILevelCompleted>();
  auto* menu = GameObject::create("Menu")->addComponent<UIMenu>();
  frames(1);
  h->hideSkipWallButton();
  h->showSkipWallButton();
  done->animate();
  menu->animateOnExit();
  // The messages are looked up by their text in the whole log, so their order does not matter but
  // their wording does.
  frames(1);
  for (const char* line :
       {"levelLabel is not set", "skipWallButton is not set; hideSkipWallButton does nothing",
        "skipWallButton is not set; showSkipWallButton does nothing", "nextButton is not set", "topRibbon is not set",
        "confetiRain is not set", "skipbutton is not set", "tap_to_play is not set"})
    EXPECT_TRUE(log.contains(line)) << line << "\n" << testing::PrintToString(log.lines());
}

}  // namespace
