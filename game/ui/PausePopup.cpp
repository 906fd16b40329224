/*
 * Stops game time while the popup is enabled and plays its entrance on unscaled time. onEnable
 * takes the hold and onDisable gives it back; holding_ pairs the two, and the shared holders_
 * count answers paused. resume does not touch the time scale itself, it only has the popup hidden.
 */
#include "game/ui/PausePopup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/ui/LevelScreens.hpp"
#include "game/ui/SoundButton.hpp"

namespace game {

PausePopup::PausePopup() {
  defineOperation("resume", [this] { resume(); });
  defineOperation("didSelectSoundButton", [this] { didSelectSoundButton(); });
}

void PausePopup::onEnable() {
  // Without this guard a second enable would save the scale of 0 as scaleBefore_, and closing
  // would leave the game frozen.
  if (!holding_) {
    holding_ = true;
    ++holders_;
    scaleBefore_ = engine::Time::timeScale();
    engine::Time::setTimeScale(0.0f);
  }
  refreshSoundButton();
  if (engine::GameObject* p = panel.get()) {
    engine::Transform& t = p->transform();
    engine::Tween::killTarget(&t, false);
    t.setLocalScale(glm::vec3(entranceStartScale));
    // On scaled time this tween would stay at 0.85, because the scale is now 0.
    engine::Tween::scale(t, 1.0f, entranceSeconds).setEase(engine::Ease::OutBack).setUnscaledTime();
  }
  if (auto* group = content ? content->getComponent<engine::CanvasGroup>() : nullptr) {
    engine::Tween::killTarget(group, false);
    group->alpha = 0.0f;
    engine::UiTweens::fade(*group, 1.0f, entranceSeconds).setEase(engine::Ease::InOutSine).setUnscaledTime();
  }
}

void PausePopup::onDisable() {
  if (!holding_) return;
  holding_ = false;
  --holders_;
  engine::Time::setTimeScale(scaleBefore_);
}

void PausePopup::resume() {
  if (auto* screens = engine::findObjectOfType<LevelScreens>()) {
    screens->closePause();
  } else {
    // Deactivating the object leads to onDisable, which restores the time scale.
    gameObject().setActive(false);
  }
}

void PausePopup::refreshSoundButton() { SoundButton::show(soundButton.get(), "pause popup"); }

void PausePopup::didSelectSoundButton() { SoundButton::flip(soundButton.get(), "pause popup"); }

}  // namespace game
