#pragma once
// One walk over every root canvas's tree: where each graphic is, with which group alpha and
// raycast settings, in drawing order (root canvases by sorting order, then the hierarchy
// depth first: a parent before its children, siblings in order). Drawing and hit testing
// both use it, so what the player sees is what the pointer hits. Inactive objects, disabled
// graphics and disabled canvases are left out.

#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/UiRect.hpp"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

struct UiElement {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the root canvas
  UiFrame frame;
  float alpha = 1.0f;          // product of the CanvasGroup alphas above
  bool blocksRaycasts = true;  // every CanvasGroup above blocks raycasts
};

class UiLayout {
 public:
  static std::vector<UiElement> collect();

  // The topmost raycast-target graphic under a screen point, or nullptr. Alpha does not
  // matter: a fully transparent element that blocks raycasts still catches the pointer.
  static Graphic* raycast(glm::vec2 screenPoint);
  static Graphic* raycast(const std::vector<UiElement>& elements, glm::vec2 screenPoint);

  // The root canvas above (or on) an object, or nullptr.
  static Canvas* rootCanvasOf(const GameObject& object);
};

}  // namespace engine
