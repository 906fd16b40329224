/*
 * Composable builders for UI made in code: child() and stretched() create and place an object
 * under a parent, while image() and text() add a component to an object that exists. Each returns
 * what it made, so calls can be nested. pillButton() combines them into a finished button. None of
 * them keeps any state.
 */
#include "engine/ads/AdWidgets.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine::adwidgets {

GameObject* child(GameObject& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                  glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
  GameObject* o = GameObject::create(name);
  o->transform().setParent(&parent.transform(), false);
  RectTransform& rt = RectTransform::of(*o);
  rt.setAnchors(anchorMin, anchorMax);
  rt.pivot = pivot;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return o;
}

GameObject* stretched(GameObject& parent, const std::string& name) {
  GameObject* o = GameObject::create(name);
  o->transform().setParent(&parent.transform(), false);
  RectTransform::of(*o).stretch();
  return o;
}

Image* image(GameObject& o, glm::vec4 color, ImageShape shape, float cornerRadius) {
  auto* img = o.addComponent<Image>();
  img->color = color;
  img->shape = shape;
  img->cornerRadius = cornerRadius;
  return img;
}

Text* text(GameObject& o, const std::string& s, float fontSize, glm::vec4 color, float outline,
           TextAlignment alignment) {
  auto* t = o.addComponent<Text>();
  t->text = s;
  t->fontSize = fontSize;
  t->color = color;
  t->outlineWidth = outline;
  t->outlineColor = {0.08f, 0.07f, 0.16f, 1.0f};
  t->alignment = alignment;
  // A label usually lies stretched over a button's image, so it must let presses through to what
  // is underneath.
  t->raycastTarget = false;
  return t;
}

// The button does nothing when clicked until the caller adds a handler to the returned button's
// onClick.
Button* pillButton(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                   glm::vec2 size, glm::vec4 color, const std::string& label, float fontSize) {
  GameObject* o = child(parent, name, anchor, anchor, pivot, position, size);
  // Half the height as radius makes the ends semicircles: a button 140 high gets a radius of 70.
  image(*o, color, ImageShape::RoundedRectangle, size.y * 0.5f);
  auto* b = o->addComponent<Button>();
  GameObject* l = stretched(*o, "Label");
  text(*l, label, fontSize);
  return b;
}

}  // namespace engine::adwidgets
