#pragma once
// A clickable UI element. A click (press and release over the button, see PointerHandler)
// raises onClick and then calls the prefab's bindings, in that order, when the button is
// clickable: interactable, active and enabled, and every CanvasGroup above it interactable.
// A button that is not clickable still catches the pointer, so the click reaches nothing
// behind it either.
//
// While pressed, a clickable button multiplies its target graphic (the Image on the same
// object unless targetGraphic names another) by pressedTint.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/ClickBinding.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace engine {

class Image;

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  std::vector<ClickBinding> clickBindings;  // "onClick" in prefab files
  Ref<Image> targetGraphic;
  glm::vec4 pressedTint{0.85f, 0.85f, 0.85f, 1.0f};

  Event<> onClick;

  bool isClickable() const;
  bool isPressed() const { return pressed_; }

  // Runs the click as if the player had clicked (when clickable); true when it ran.
  bool click();

  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onPointerClick(const PointerEvent& event) override;

 protected:
  void onDisable() override;

 private:
  Image* graphic() const;
  void setPressed(bool pressed);
  bool pressed_ = false;
};

}  // namespace engine
