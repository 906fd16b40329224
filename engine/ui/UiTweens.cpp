/*
 * Builds each tween from a getter, a setter, an end value and a duration, and hands the component
 * itself to Tween::to as the target that the tween is bound to. The lambdas hold a plain pointer
 * to that component, so they rely on this binding and must not run once it is gone.
 */
#include "engine/ui/UiTweens.hpp"

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

Tween UiTweens::fade(Graphic& graphic, float endAlpha, float duration) {
  // The lambdas copy this pointer; capturing the reference parameter by reference would tie them
  // to a call that has already returned.
  Graphic* g = &graphic;
  return Tween::to(
      graphic, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration);
}

Tween UiTweens::color(Graphic& graphic, const glm::vec4& end, float duration) {
  Graphic* g = &graphic;
  // Writes all four channels, alpha included, so a fade running on the same graphic would compete
  // with it.
  return Tween::to(
      graphic, [g] { return g->color; }, [g](glm::vec4 c) { g->color = c; }, end, duration);
}

Tween UiTweens::fade(CanvasGroup& group, float endAlpha, float duration) {
  CanvasGroup* cg = &group;
  return Tween::to(
      group, [cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, endAlpha, duration);
}

Tween UiTweens::fillAmount(Image& image, float end, float duration) {
  Image* img = &image;
  return Tween::to(
      image, [img] { return img->fillAmount; }, [img](float f) { img->fillAmount = f; }, end, duration);
}

Tween UiTweens::anchorPos(RectTransform& rect, const glm::vec2& end, float duration) {
  RectTransform* r = &rect;
  return Tween::to(
      rect, [r] { return r->anchoredPosition; }, [r](glm::vec2 p) { r->anchoredPosition = p; }, end, duration);
}

Tween UiTweens::anchorPosX(RectTransform& rect, float end, float duration) {
  RectTransform* r = &rect;
  // Reads and writes x alone, so it can run beside anchorPosY on one rect; anchorPos sets both
  // axes and would overwrite either.
  return Tween::to(
      rect, [r] { return r->anchoredPosition.x; }, [r](float x) { r->anchoredPosition.x = x; }, end, duration);
}

Tween UiTweens::anchorPosY(RectTransform& rect, float end, float duration) {
  RectTransform* r = &rect;
  return Tween::to(
      rect, [r] { return r->anchoredPosition.y; }, [r](float y) { r->anchoredPosition.y = y; }, end, duration);
}

}  // namespace engine
