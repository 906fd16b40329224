#include "game/scenes/ScreensScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/Button.hpp"
#include "game/ui/AndroidRateController.hpp"
#include "game/ui/LevelScreens.hpp"
#include "game/ui/SettingsLayerController.hpp"
#include "game/ui/Toast.hpp"
#include "game/ui/UILevelCompleted.hpp"

namespace game {

void buildScreensScene() {
  engine::GameObject* cam = engine::GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  auto* camera = cam->addComponent<engine::Camera>();
  camera->fieldOfView = 16.0f;  // the game's own, so the confetti looks as it does in a level
  camera->skyGradient = true;

  LevelScreens* screens = LevelScreens::build(*cam);
  // There is no level controller here for NEXT's own binding to reach (the click says so in
  // the log); the scene starts again instead.
  if (UILevelCompleted* complete = screens->levelCompleteScreen())
    if (engine::Button* next = complete->nextButton.get())
      next->onClick.add(next, "replay", [] {
        engine::Log::info("screens", "NEXT pressed; playing the screens again");
        engine::SceneManager::get().loadScene("Screens");
      });

  // The level flow's calls, on a timeline.
  engine::Ref<LevelScreens> screensRef(screens);
  engine::GameObject* director = engine::GameObject::create(screensTimeline);
  engine::Sequence::create(*director)
      .appendInterval(0.7f)
      .appendCallback([screensRef] {
        if (LevelScreens* s = screensRef.get()) {
          s->leaveMenu();
          s->showHint(0.0f);
        }
      })
      .appendInterval(0.5f)
      .appendCallback([screensRef] {
        LevelScreens* s = screensRef.get();
        if (!s) return;
        s->showLevelComplete();
        // A sample of the level's figures: two stars of three, a new best.
        if (UILevelCompleted* complete = s->levelCompleteScreen()) {
          LevelResult sample;
          sample.moves = 23;
          sample.best = 20;
          sample.newBest = true;
          sample.reward = "0.04";
          sample.doubleReward = "0.08";
          complete->showResult(sample);
        }
      })
      .appendInterval(2.3f)
      // What the double-reward button says when no video can play.
      .appendCallback([] { Toast::show(Toast::noVideo); })
      .appendInterval(3.5f)
      // The popups, as the level's popup routing opens them.
      .appendCallback([screensRef] {
        LevelScreens* s = screensRef.get();
        engine::GameObject* popup = s ? s->screen(LevelScreens::settingsPopup) : nullptr;
        if (!popup) return;
        s->setPopupShown(*popup, true);
        if (auto* settings = popup->getComponent<SettingsLayerController>()) settings->animateOnEnter();
      })
      .appendInterval(2.0f)
      .appendCallback([screensRef] {
        LevelScreens* s = screensRef.get();
        engine::GameObject* settings = s ? s->screen(LevelScreens::settingsPopup) : nullptr;
        engine::GameObject* rate = s ? s->screen(LevelScreens::ratePopup) : nullptr;
        if (!settings || !rate) return;
        s->setPopupShown(*settings, false);
        s->setPopupShown(*rate, true);
        if (auto* controller = rate->getComponent<AndroidRateController>()) controller->animate();
      })
      .appendInterval(2.0f)
      // The pause, last: it stops the game's time, this timeline with it (RESUME lets it end).
      .appendCallback([screensRef] {
        LevelScreens* s = screensRef.get();
        engine::GameObject* rate = s ? s->screen(LevelScreens::ratePopup) : nullptr;
        if (!rate) return;
        s->setPopupShown(*rate, false);
        s->openPause();
      });
}

}  // namespace game
