/*
 * Drives the toast's opacity from one age counter. show finds or makes the toast and calls
 * restart, which zeroes the age and activates the object; update then advances the age, and apply
 * copies alpha() to the CanvasGroup. Once the time is up update deactivates the object, until the
 * next show activates it again.
 */
#include "game/ui/Toast.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"

namespace game {

Toast* Toast::show(const std::string& text) {
  Toast* toast = instance_.get();
  if (!toast || toast->destroyed() || toast->gameObject().destroyQueued()) {
    const engine::Prefab* prefab = engine::Resources::load(prefabPath);
    if (!prefab) return nullptr;  // Resources has said why
    engine::GameObject* root = prefab->instantiate(nullptr);
    engine::SceneManager::get().dontDestroyOnLoad(root);
    toast = root->getComponent<Toast>();
    if (!toast) {
      engine::Log::error("ui", std::string(prefabPath) + " has no Toast component; no toast shown");
      engine::destroy(root);
      return nullptr;
    }
    instance_ = toast;
  }
  toast->restart(text);
  return toast;
}

void Toast::awake() {
  if (Toast* live = instance_.get(); live && live != this) {
    engine::destroy(&gameObject());  // one toast for the run
    return;
  }
  instance_ = this;
  apply();
}

void Toast::onDestroy() {
  // Only the toast that holds the slot clears it, so a duplicate destroyed by awake leaves the
  // live one in place.
  if (instance_.get() == this) instance_ = nullptr;
}

void Toast::restart(const std::string& text) {
  text_ = text;
  if (engine::Text* l = label.get()) l->text = text;
  age_ = 0.0f;
  running_ = true;
  gameObject().setActive(true);
  apply();
}

// With the times 0.2, 2.4 and 0.6, an age of 0.1 gives 0.5, 1.0 gives 1, and 2.9 gives 1 - 0.3 /
// 0.6 = 0.5.
float Toast::alpha() const {
  if (!running_) return 0.0f;
  if (age_ < fadeInSeconds) return age_ / fadeInSeconds;
  const float out = age_ - fadeInSeconds - holdSeconds;
  if (out <= 0.0f) return 1.0f;
  return std::max(0.0f, 1.0f - out / fadeOutSeconds);
}

void Toast::update() {
  if (!running_) return;
  age_ += engine::Time::unscaledDeltaTime();
  if (age_ >= fadeInSeconds + holdSeconds + fadeOutSeconds) running_ = false;
  // On the last step running_ is already false, so this writes alpha 0 before the object is
  // switched off.
  apply();
  if (!running_) gameObject().setActive(false);  // gone: nothing left to draw
}

void Toast::apply() {
  if (auto* group = gameObject().getComponent<engine::CanvasGroup>()) group->alpha = alpha();
}

}  // namespace game
