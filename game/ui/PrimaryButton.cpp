/*
 * Polls for Enter at each update and turns the press into a click; the key test comes first, so
 * the raycast runs only on a press.
 */
#include "game/ui/PrimaryButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

bool PrimaryButton::reachable() const {
  const engine::Button* button = gameObject().getComponent<engine::Button>();
  if (!button || !button->isClickable()) return false;
  const auto frame = engine::RectTransform::frameOf(gameObject());
  if (!frame) return false;
  const engine::UiRect bounds = frame->screenBounds();
  if (bounds.size.x <= 0.0f || bounds.size.y <= 0.0f) return false;  // popped away to nothing
  const engine::GameObject* hit = engine::EventSystem::raycast(bounds.center());
  // A hit on a child, such as a label on the button, counts as the button.
  return hit && (hit == &gameObject() || hit->transform().isChildOf(gameObject().transform()));
}

void PrimaryButton::update() {
  if (!engine::Input::getKeyDown(engine::Key::Enter) || !reachable()) return;
  engine::Input::useKeyDown(engine::Key::Enter);
  // No null check is needed, as reachable() has just found the Button.
  gameObject().getComponent<engine::Button>()->click();
}

}  // namespace game
