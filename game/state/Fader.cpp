/*
 * Moves an opacity a step per GUI event and acts at its two ends: fully dark requests the scene,
 * fully clear destroys the object. The sceneLoaded subscription, held while the component is
 * enabled, switches from the first phase to the second.
 */
#include "game/state/Fader.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"

namespace game {

float Fader::step(float alpha, bool fadingIn, float damp, float frameTime) {
  const float target = fadingIn ? clearTarget : darkTarget;
  // The cap at 1 stops a long frame from overshooting the target. Darkening from 0 with a damp of
  // 2 and a frame of 0.1 s gives 0.22.
  return alpha + (target - alpha) * std::min(1.0f, damp * frameTime);
}

void Fader::onEnable() {
  engine::SceneManager::get().sceneLoaded.add(this, "OnLevelFinishedLoading",
                                              [this](const std::string& scene) { OnLevelFinishedLoading(scene); });
}

void Fader::onDisable() { engine::SceneManager::get().sceneLoaded.remove(this, "OnLevelFinishedLoading"); }

void Fader::OnLevelFinishedLoading(const std::string&) { isFadeIn = true; }

void Fader::onGUI(engine::GuiEvent& event) {
  if (!start) return;
  event.tint.a = alpha;
  event.drawRect(engine::GuiEvent::screenRect(), fadeColor);
  alpha = step(alpha, isFadeIn, fadeDamp, engine::Time::deltaTime());
  // Alpha stays at or above 1 until the load is announced, so the flag keeps later events from
  // requesting it again.
  if (!isFadeIn && alpha >= 1.0f && !loadRequested_) {
    loadRequested_ = true;
    engine::SceneManager::get().loadScene(fadeScene);
    engine::SceneManager::get().dontDestroyOnLoad(&gameObject());
  }
  if (isFadeIn && alpha <= 0.0f) engine::destroy(&gameObject());
}

}  // namespace game
