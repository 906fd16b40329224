#pragma once
// The layout rectangle of a UI object, relative to its parent's rectangle.
//
// The anchors are fractions of the parent rectangle (0,0 lower left, 1,1 upper right). The
// rectangle's size is the span between the anchors plus sizeDelta; its pivot (a fraction of
// its own size) sits at the point between the anchors chosen by the pivot, moved by
// anchoredPosition. All in canvas units. The object's Transform then applies on top, about
// the pivot: its local x and y add to anchoredPosition, its rotation turns and its scale
// scales the element and everything below it (popups scale from 0, the wheel turns). The
// Transform's local z is the depth of anchoredPosition3D and does not affect drawing.
//
// An object under a canvas that has no RectTransform stretches over its parent's rectangle.

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/ui/UiRect.hpp"

namespace engine {

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  // The object's RectTransform, added when it has none.
  static RectTransform& of(GameObject& object);

  // anchoredPosition with the Transform's local z as depth.
  glm::vec3 anchoredPosition3D() const;
  void setAnchoredPosition3D(const glm::vec3& p);

  // Anchors, pivot and size at once, for code that builds screens.
  void setAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Stretches over the whole parent rectangle, inset by `margin` units on every side.
  void stretch(float margin = 0.0f);

  // Where the element is this frame; none when the object is not under a canvas.
  std::optional<UiFrame> frame() const;
  // The rectangle in local units (origin at the pivot); empty when not under a canvas.
  UiRect rect() const;
  // Whether a screen point lies in the rectangle (rotation and scale included).
  bool containsScreenPoint(glm::vec2 screenPoint) const;

  // The frame of a child given its parent's frame; `rt` may be null (a stretched child).
  static UiFrame childFrame(const UiFrame& parent, const RectTransform* rt, const Transform& transform);
  // The frame of any object: walks up to its canvas. Works for inactive objects too.
  static std::optional<UiFrame> frameOf(const GameObject& object);
};

}  // namespace engine
