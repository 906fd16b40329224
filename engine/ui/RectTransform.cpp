/*
 * Finds where a UI object lies by recursing up to its root canvas and composing one frame per
 * level on the way back. A frame pairs a rectangle, whose origin is the pivot, with a matrix to
 * the screen. No frame is stored here, so each query walks the ancestors again.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

RectTransform& RectTransform::of(GameObject& object) {
  if (auto* rt = object.getComponent<RectTransform>()) return *rt;
  return *object.addComponent<RectTransform>();
}

glm::vec3 RectTransform::anchoredPosition3D() const {
  return {anchoredPosition.x, anchoredPosition.y, transform().localPosition().z};
}

// The Transform's own x and y stay, and childFrame adds them to anchoredPosition.
void RectTransform::setAnchoredPosition3D(const glm::vec3& p) {
  anchoredPosition = {p.x, p.y};
  glm::vec3 local = transform().localPosition();
  local.z = p.z;
  transform().setLocalPosition(local);
}

void RectTransform::stretch(float margin) {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  anchoredPosition = glm::vec2(0.0f);
  // In a parent 200 wide, a margin of 10 gives 200 - 20 = 180.
  sizeDelta = glm::vec2(-2.0f * margin);
}

UiFrame RectTransform::childFrame(const UiFrame& parent, const RectTransform* rt, const Transform& transform) {
  const glm::vec2 aMin0 = rt ? rt->anchorMin : glm::vec2(0.0f);
  const glm::vec2 aMax0 = rt ? rt->anchorMax : glm::vec2(1.0f);
  const glm::vec2 piv = rt ? rt->pivot : glm::vec2(0.5f);
  const glm::vec2 delta = rt ? rt->sizeDelta : glm::vec2(0.0f);
  const glm::vec2 anchored = rt ? rt->anchoredPosition : glm::vec2(0.0f);

  const glm::vec2 aMin = parent.rect.min + aMin0 * parent.rect.size;
  const glm::vec2 aMax = parent.rect.min + aMax0 * parent.rect.size;
  // With both anchors at 0.5 the span is 0, so sizeDelta alone is the size.
  const glm::vec2 size = (aMax - aMin) + delta;
  const glm::vec3 lp = transform.localPosition();
  const glm::vec2 pivotPos = aMin + (aMax - aMin) * piv + anchored + glm::vec2(lp.x, lp.y);

  // The Transform's rotation and scale, seen in the screen plane: the images of the local x
  // and y axes, projected (a turn about x or y foreshortens, as it would on screen).
  const glm::quat q = transform.localRotation();
  const glm::vec3 s = transform.localScale();
  const glm::vec3 ax = q * glm::vec3(s.x, 0.0f, 0.0f);
  const glm::vec3 ay = q * glm::vec3(0.0f, s.y, 0.0f);
  // Columns are the two projected axes and the pivot's position in the parent.
  const glm::mat3 local(ax.x, ax.y, 0.0f, ay.x, ay.y, 0.0f, pivotPos.x, pivotPos.y, 1.0f);

  UiFrame f;
  f.toScreen = parent.toScreen * local;
  // Measured from the pivot, so rotation and scale leave that point in place: size 100 with pivot
  // 0.5 runs from -50 to 50.
  f.rect = UiRect{-piv * size, size};
  return f;
}

std::optional<UiFrame> RectTransform::frameOf(const GameObject& object) {
  // A canvas that is not a root is laid out like any other child.
  if (const auto* canvas = object.getComponent<Canvas>(); canvas && canvas->isRootCanvas()) return canvas->rootFrame();
  const GameObject* parent = object.parent();
  if (!parent) return std::nullopt;
  const auto parentFrame = frameOf(*parent);
  if (!parentFrame) return std::nullopt;
  return childFrame(*parentFrame, object.getComponent<RectTransform>(), object.transform());
}

std::optional<UiFrame> RectTransform::frame() const { return frameOf(gameObject()); }

UiRect RectTransform::rect() const {
  const auto f = frame();
  return f ? f->rect : UiRect{};
}

bool RectTransform::containsScreenPoint(glm::vec2 screenPoint) const {
  const auto f = frame();
  if (!f) return false;
  const auto local = f->screenToLocal(screenPoint);
  // A point that cannot be mapped back to local units counts as a miss.
  return local && f->rect.contains(*local);
}

}  // namespace engine
