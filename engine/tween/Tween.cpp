/*
 * Builds transform tweens in two steps: the TweenManager creates an entry for a property, then the
 * goal is written into that entry through its handle. The setters look the entry up again on every
 * call and do nothing once it is gone. The static controls at the end need no handle and ask the
 * manager by id or target.
 */
#include "engine/tween/Tween.hpp"

#include "engine/core/Transform.hpp"

namespace engine {
namespace {

// Binds the tween to the transform twice: as the target that decides its lifetime, and as the
// object whose property is driven.
Tween transformTween(TweenProperty property, Transform& transform, const glm::vec4& end, float duration) {
  Tween t(TweenManager::get().createTween(property, TweenTarget(transform), &transform, duration));
  // `entry()` is protected in TweenBase, so this free function asks the manager directly.
  if (TweenEntry* e = TweenManager::get().find(t.handle())) e->endValue = end;
  return t;
}

}  // namespace

Tween Tween::localMove(Transform& transform, const glm::vec3& end, float duration) {
  return transformTween(TweenProperty::LocalPosition, transform, glm::vec4(end, 0.0f), duration);
}
Tween Tween::localMoveX(Transform& transform, float end, float duration) {
  return transformTween(TweenProperty::LocalPositionX, transform, glm::vec4(end, 0.0f, 0.0f, 0.0f), duration);
}
// Single-axis goals go in the x component whichever axis is driven; the property alone selects the
// axis.
Tween Tween::localMoveY(Transform& transform, float end, float duration) {
  return transformTween(TweenProperty::LocalPositionY, transform, glm::vec4(end, 0.0f, 0.0f, 0.0f), duration);
}
Tween Tween::localMoveZ(Transform& transform, float end, float duration) {
  return transformTween(TweenProperty::LocalPositionZ, transform, glm::vec4(end, 0.0f, 0.0f, 0.0f), duration);
}

Tween Tween::scale(Transform& transform, const glm::vec3& end, float duration) {
  return transformTween(TweenProperty::LocalScale, transform, glm::vec4(end, 0.0f), duration);
}
Tween Tween::scale(Transform& transform, float uniformEnd, float duration) {
  return scale(transform, glm::vec3(uniformEnd), duration);
}
Tween Tween::scaleX(Transform& transform, float end, float duration) {
  return transformTween(TweenProperty::LocalScaleX, transform, glm::vec4(end, 0.0f, 0.0f, 0.0f), duration);
}
Tween Tween::scaleY(Transform& transform, float end, float duration) {
  return transformTween(TweenProperty::LocalScaleY, transform, glm::vec4(end, 0.0f, 0.0f, 0.0f), duration);
}
Tween Tween::scaleZ(Transform& transform, float end, float duration) {
  return transformTween(TweenProperty::LocalScaleZ, transform, glm::vec4(end, 0.0f, 0.0f, 0.0f), duration);
}

// As a quaternion the goal loses whole turns: 370 degrees ends up the same as 10.
Tween Tween::localRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
  return localRotate(transform, eulerToQuat(eulerDegrees), duration);
}
Tween Tween::localRotate(Transform& transform, const glm::quat& end, float duration) {
  Tween t = transformTween(TweenProperty::LocalRotationTo, transform, glm::vec4(0.0f), duration);
  // The goal lives in `endRotation`, which is why the vector passed above is zero. Normalizing
  // lets callers pass a quaternion that is not of unit length.
  if (TweenEntry* e = t.entry()) e->endRotation = glm::normalize(end);
  return t;
}
// The angles stay in degrees instead of becoming a quaternion, since a turn of 360 would otherwise
// be indistinguishable from none.
Tween Tween::localRotateBy(Transform& transform, const glm::vec3& degrees, float duration) {
  return transformTween(TweenProperty::LocalRotationBy, transform, glm::vec4(degrees, 0.0f), duration);
}

// The zeros also clear any amplitude and period set by an earlier call.
Tween& Tween::setEase(Ease ease) { return setEase(ease, 0.0f, 0.0f); }

Tween& Tween::setEase(Ease ease, float amplitude, float period) {
  if (TweenEntry* e = entry()) {
    e->ease = ease;
    e->amplitude = amplitude;
    // A negative period is stored as 0, which `evaluateEase` takes as a request for the default.
    // The amplitude is stored as given, because the curves apply their own lower limits.
    e->period = period > 0.0f ? period : 0.0f;
  }
  return *this;
}

Tween& Tween::setRelative(bool relative) {
  if (TweenEntry* e = entry()) {
    // The flag changes how the end value is understood, so it is refused once the start has been
    // read. Rotations are refused as well, since the choice between To and By already settles
    // that. A refused call logs a warning, leaves the flag alone and still returns the tween, so a
    // chain carries on.
    if (e->begun)
      Log::warning("tween", "setRelative ignored: the tween has already read its start value");
    else if (e->property == TweenProperty::LocalRotationTo || e->property == TweenProperty::LocalRotationBy)
      Log::warning("tween", "setRelative does not apply to rotations; use localRotateBy");
    else
      e->relative = relative;
  }
  return *this;
}

int Tween::killById(int id, bool complete) { return TweenManager::get().killById(id, complete); }
int Tween::killById(std::string_view id, bool complete) { return TweenManager::get().killById(id, complete); }
int Tween::killTarget(const void* target, bool complete) { return TweenManager::get().killTarget(target, complete); }
bool Tween::isPlaying(int id) { return TweenManager::get().isPlaying(id); }
bool Tween::isPlaying(std::string_view id) { return TweenManager::get().isPlaying(id); }
bool Tween::isTweening(const void* target) { return TweenManager::get().isTweening(target); }
Ease Tween::defaultEase() { return TweenManager::get().defaultEase(); }
void Tween::setDefaultEase(Ease ease) { TweenManager::get().setDefaultEase(ease); }

}  // namespace engine
