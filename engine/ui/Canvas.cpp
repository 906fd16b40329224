/*
 * Converts between screen pixels and canvas units, and lists the root canvases in drawing order.
 * Each canvas registers itself on construction and leaves on destruction, so the list holds no
 * dead pointers. The scale is computed from the current screen size at every call, so a resize
 * needs no notification.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"

namespace engine {

namespace {
// Every Canvas alive, so drawing and hit testing never scan the whole scene.
std::vector<Canvas*>& registry() {
  static std::vector<Canvas*> all;
  return all;
}
unsigned long nextSerial = 0;
}  // namespace

Canvas::Canvas() : serial_(nextSerial++) { registry().push_back(this); }

Canvas::~Canvas() { std::erase(registry(), this); }

float Canvas::scaleFactor() const {
  // Clamping to 1 keeps the scale finite and above zero, since size() divides by it. With a 1080 x
  // 1920 reference on a 1080 x 2400 screen the ratios are 1 and 1.25; Expand takes 1, giving a
  // size of 1080 x 2400 units.
  const float sw = static_cast<float>(std::max(Screen::width(), 1));
  const float sh = static_cast<float>(std::max(Screen::height(), 1));
  const float rw = std::max(referenceResolution.x, 1.0f);
  const float rh = std::max(referenceResolution.y, 1.0f);
  switch (match) {
    case CanvasMatch::Width: return sw / rw;
    case CanvasMatch::Height: return sh / rh;
    case CanvasMatch::Expand: break;
  }
  return std::min(sw / rw, sh / rh);
}

glm::vec2 Canvas::size() const {
  return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

UiFrame Canvas::rootFrame() const {
  UiFrame f;
  const float s = scaleFactor();
  f.toScreen = glm::mat3(s, 0, 0, 0, s, 0, 0, 0, 1);
  f.rect = UiRect{glm::vec2(0.0f), size()};
  return f;
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    if (o->getComponent<Canvas>()) return false;
  return true;
}

std::vector<Canvas*> Canvas::rootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : registry())
    if (c->isActiveAndEnabled() && !c->destroyed() && c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // Serials are unique, so equal sorting orders still give one fixed order.
    return a->serial_ < b->serial_;
  });
  return out;
}

}  // namespace engine
