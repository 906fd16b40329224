#pragma once
// Small builders for UI test scenes: a canvas and children placed in canvas units.

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace uitest {

inline engine::GameObject* makeCanvas(const std::string& name = "Canvas") {
  auto* o = engine::GameObject::create(name);
  o->addComponent<engine::Canvas>();
  return o;
}

// A child centred on its parent's centre, moved by `offset`, of `size` units.
inline engine::GameObject* makeChild(engine::GameObject* parent, const std::string& name, glm::vec2 offset,
                                     glm::vec2 size) {
  auto* o = engine::GameObject::create(name);
  o->transform().setParent(&parent->transform(), false);
  auto& rt = engine::RectTransform::of(*o);
  rt.anchoredPosition = offset;
  rt.sizeDelta = size;
  return o;
}

// A child covering its whole parent.
inline engine::GameObject* makeStretched(engine::GameObject* parent, const std::string& name) {
  auto* o = engine::GameObject::create(name);
  o->transform().setParent(&parent->transform(), false);
  engine::RectTransform::of(*o).stretch();
  return o;
}

inline engine::Image* addImage(engine::GameObject* o, glm::vec4 color = glm::vec4(1.0f)) {
  auto* img = o->addComponent<engine::Image>();
  img->color = color;
  return img;
}

}  // namespace uitest
