/*
 * Shrinks a button's content on press and restores it on release, using the scale that the press
 * stored in start_scale.
 */
#include "game/ui/ButtonScale.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"

namespace game {

engine::GameObject& ButtonScale::getContentSprite() {
  if (engine::GameObject* c = content_sprite.get()) return *c;
  return gameObject();
}

void ButtonScale::onPointerDown(const engine::PointerEvent& /*event*/) {
  // Stored before the interactable test because the release writes it back even when the press
  // shrank nothing. With a scale of 1.2 and scaleTo 0.9, the content goes to 1.08.
  start_scale = transform().localScale();
  if (auto* button = gameObject().getComponent<engine::Button>();
      button && (!button->interactable || !button->enabled()))
    return;
  getContentSprite().transform().setLocalScale(start_scale * scaleTo);
}

void ButtonScale::onPointerUp(const engine::PointerEvent& /*event*/) {
  getContentSprite().transform().setLocalScale(start_scale);
}

}  // namespace game
