#pragma once
// The base of UI elements that draw (Image, Text): a colour, and whether the element catches
// pointers (raycastTarget). A graphic needs a RectTransform and adds one when it wakes.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/UiRect.hpp"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  RectTransform& rectTransform();
  // A tint on top of `color` that state visuals (a pressed button) set, so they never fight
  // with tweens that animate `color`.
  glm::vec4 stateTint{1.0f};

  // Whether a local point (in the element's frame) hits the element; the rectangle by default.
  virtual bool hitTest(glm::vec2 local, const UiRect& rect) const { return rect.contains(local); }

 protected:
  void awake() override;
};

}  // namespace engine
