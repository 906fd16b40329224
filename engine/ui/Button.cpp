/*
 * Decides whether a button may react, tints its graphic while it is held and runs its clicks.
 * Presses and clicks each ask isClickable() afresh, so a button blocked between press and release
 * does not fire. Releasing or disabling ends the pressed state and resets the tint.
 */
#include "engine/ui/Button.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"

namespace engine {

bool Button::isClickable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    bool stop = false;
    for (auto* g : o->getComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable) return false;
      stop = stop || g->ignoreParentGroups;
    }
    // Stops only after the groups on this object are read, so a sibling group can still block the
    // button.
    if (stop) break;
  }
  return true;
}

Image* Button::graphic() const {
  if (Image* img = targetGraphic.get()) return img;
  return gameObject().getComponent<Image>();
}

void Button::setPressed(bool pressed) {
  pressed_ = pressed;
  if (Image* img = graphic()) img->stateTint = pressed ? pressedTint : glm::vec4(1.0f);
}

bool Button::click() {
  if (!isClickable()) return false;
  // A handler may destroy or disable the button; the copy of the bindings stays valid.
  const std::vector<ClickBinding> bindings = clickBindings;
  const std::string who = gameObject().name();
  onClick();
  for (const auto& b : bindings) b.call(who);
  return true;
}

void Button::onPointerDown(const PointerEvent&) {
  if (isClickable()) setPressed(true);
}

void Button::onPointerUp(const PointerEvent&) {
  // No isClickable() test: a button blocked while held must still lose its tint.
  if (pressed_) setPressed(false);
}

void Button::onPointerClick(const PointerEvent&) { click(); }

void Button::onDisable() {
  if (pressed_) setPressed(false);
}

}  // namespace engine
