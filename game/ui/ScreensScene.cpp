/*
 * Builds a scene in code: a camera, a canvas with four prefab screens under it, the links between
 * them, and a sequence that plays the screen changes. The setup runs straight through in one call,
 * while the timed part happens later in the sequence's two callbacks, which test each screen
 * before touching it. If a prefab does not load, the build stops before the links and the
 * timeline, leaving the screens that did load.
 */
#include "game/ui/ScreensScene.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/ui/UIGameplay.hpp"
#include "game/ui/UILevelCompleted.hpp"
#include "game/ui/UIMenu.hpp"

namespace game {

namespace {

engine::GameObject* screen(const char* path, engine::GameObject& canvas) {
  const engine::Prefab* prefab = engine::Resources::load(path);
  if (!prefab) return nullptr;  // Resources has said why
  return prefab->instantiate(&canvas.transform());
}

// UiTweens::fade is given only a target, so the starting alpha is written to the group first.
void fadeGroup(engine::CanvasGroup& group, float from, float to, float seconds) {
  group.alpha = from;
  engine::UiTweens::fade(group, to, seconds).setEase(engine::Ease::InOutSine);
}

}  // namespace

void buildScreensScene() {
  engine::GameObject* cam = engine::GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  auto* camera = cam->addComponent<engine::Camera>();
  camera->fieldOfView = 16.0f;  // the game's own, so the confetti looks as it does in a level
  camera->skyGradient = true;

  engine::GameObject* canvas = engine::GameObject::create("Canvas");
  canvas->addComponent<engine::Canvas>();

  // In the order the gameplay scene stacks them: the HUD lowest, the menu on top.
  engine::GameObject* hudObject = screen("UI/Gameplay", *canvas);
  engine::GameObject* tutorial = screen("UI/Tutorial", *canvas);
  engine::GameObject* completeObject = screen("UI/LevelCompleted", *canvas);
  engine::GameObject* menuObject = screen("UI/Menu", *canvas);
  // All four loads are tried before this test, so one missing prefab does not keep the others off
  // the canvas.
  if (!hudObject || !tutorial || !completeObject || !menuObject) {
    engine::Log::error("screens", "a screen prefab did not load; the Screens scene shows what there is");
    return;
  }
  auto* hud = hudObject->getComponent<UIGameplay>();
  auto* complete = completeObject->getComponent<UILevelCompleted>();
  auto* menu = menuObject->getComponent<UIMenu>();

  // What a scene builder does with these screens: the level-complete screen puts the HUD's
  // skip-wall button away, and the confetti falls in front of the camera.
  complete->skipbutton = hud->skipWallButton;
  if (engine::ParticleSystem* confetti = complete->confetiRain.get())
    confetti->transform().setParent(&cam->transform(), false);

  if (engine::Button* next = complete->nextButton.get()) {
    next->onClick.add(next, "replay", [] {
      engine::Log::info("screens", "NEXT pressed; playing the screens again");
      engine::SceneManager::get().loadScene("Screens");
    });
  }
  if (engine::GameObject* skip = hud->skipWallButton.get()) {
    if (auto* b = skip->getComponent<engine::Button>())
      b->onClick.add(b, "log", [] { engine::Log::info("screens", "SKIP WALL pressed"); });
  }

  // The level flow's calls, on a timeline.
  engine::Ref<engine::GameObject> tutorialRef(tutorial);
  // The callbacks run after this function has returned, when a screen may be gone (the menu
  // destroys itself after its exit), so they capture Refs and not raw pointers.
  engine::Ref<UIMenu> menuRef(menu);
  engine::Ref<UIGameplay> hudRef(hud);
  engine::Ref<UILevelCompleted> completeRef(complete);
  // The sequence gets an object of its own, so it is tied to none of the screens that it changes.
  engine::GameObject* director = engine::GameObject::create("ScreensTimeline");
  engine::Sequence::create(*director)
      .appendInterval(0.7f)
      .appendCallback([menuRef, tutorialRef] {
        if (UIMenu* m = menuRef.get()) m->animateOnExit();
        if (engine::GameObject* t = tutorialRef.get()) {
          // Activated and set to alpha 0 within the same callback, so the hint is not drawn opaque
          // before its fade.
          t->setActive(true);
          if (auto* group = t->getComponent<engine::CanvasGroup>()) fadeGroup(*group, 0.0f, 1.0f, 0.3f);
        }
      })
      .appendInterval(0.5f)
      .appendCallback([tutorialRef, hudRef, completeRef] {
        // Starts from the current alpha and not from 1, so there is no jump if the fade-in is
        // unfinished. By the timeline it began at 0.7 s and took 0.3 s, so it is due to end at 1.0
        // s, before this step at 1.2 s.
        if (engine::GameObject* t = tutorialRef.get())
          if (auto* group = t->getComponent<engine::CanvasGroup>()) fadeGroup(*group, group->alpha, 0.0f, 0.2f);
        if (UIGameplay* h = hudRef.get()) h->hideSkipWallButton();
        if (UILevelCompleted* c = completeRef.get()) {
          // If the screen was inactive, this brings on its onEnable, which switches off the same
          // skip-wall button that was just told to slide out.
          c->gameObject().setActive(true);
          c->animate();
        }
      });
}

}  // namespace game
