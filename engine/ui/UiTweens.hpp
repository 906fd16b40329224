#pragma once
// Tweens of UI values, on top of the tween library's getter/setter tweens. Each tween is
// bound to the component it animates: it dies with it, and Tween::killTarget(component) (or
// its object) stops it.
//
//   UiTweens::fade(*logo, 0.0f, 0.25f);                       // an Image's or Text's alpha
//   UiTweens::fade(*tapGroup, 0.0f, 0.25f);                   // a CanvasGroup's alpha
//   UiTweens::fillAmount(*bar, 1.0f, 2.25f).setEase(Ease::Linear).onComplete(...);
//   Tween::killTarget(&skipRect);
//   UiTweens::anchorPosX(skipRect, -80.0f, 0.5f).setEase(Ease::OutElastic, 1.0f, 0.75f);

#include <glm/glm.hpp>

#include "engine/tween/Tween.hpp"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTweens {
 public:
  // The colour's alpha, red, green and blue untouched.
  static Tween fade(Graphic& graphic, float endAlpha, float duration);
  static Tween color(Graphic& graphic, const glm::vec4& end, float duration);
  static Tween fade(CanvasGroup& group, float endAlpha, float duration);
  static Tween fillAmount(Image& image, float end, float duration);
  static Tween anchorPos(RectTransform& rect, const glm::vec2& end, float duration);
  static Tween anchorPosX(RectTransform& rect, float end, float duration);
  static Tween anchorPosY(RectTransform& rect, float end, float duration);
};

}  // namespace engine
