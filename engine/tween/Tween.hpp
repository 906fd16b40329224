#pragma once
// A single tween: one value driven from its start (read when the tween starts playing) to an
// end over a duration, along an ease.
//
//   Tween::localMove(painter.transform(), target, cells * 0.035f).onComplete([this] { moveEnd(); });
//   Tween::localRotateBy(pivot, {0, -360, 0}, 15.0f).setEase(Ease::Linear)
//       .setLoops(-1, LoopType::Incremental).setId(22355);
//   Tween::to(&image, [&image] { return image.color(); },
//             [&image](glm::vec4 c) { image.setColor(c); }, white, 0.1f);
//
// Getters and setters are only called while the target is alive, so they may capture the
// target by reference. Without a target a tween lives until it completes or is killed: bind
// one (`setTarget`) whenever a callback touches a scene object.

#include <string_view>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenBase.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/TweenTarget.hpp"

namespace engine {

class Transform;

namespace detail {

// The value types a custom tween can drive, packed into the tween's vec4.
template <class V>
struct TweenValue;
template <>
struct TweenValue<float> {
  static constexpr int components = 1;
  static glm::vec4 pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
  static float unpack(const glm::vec4& v) { return v.x; }
};
template <>
struct TweenValue<glm::vec2> {
  static constexpr int components = 2;
  static glm::vec4 pack(const glm::vec2& v) { return {v, 0.0f, 0.0f}; }
  static glm::vec2 unpack(const glm::vec4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValue<glm::vec3> {
  static constexpr int components = 3;
  static glm::vec4 pack(const glm::vec3& v) { return {v, 0.0f}; }
  static glm::vec3 unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValue<glm::vec4> {
  static constexpr int components = 4;
  static glm::vec4 pack(const glm::vec4& v) { return v; }
  static glm::vec4 unpack(const glm::vec4& v) { return v; }
};

template <class Getter>
using GetterValue = std::decay_t<std::invoke_result_t<Getter&>>;

}  // namespace detail

class Tween : public TweenBase<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenHandle handle) : TweenBase(handle) {}

  // ---- transforms (local values; the tween dies with the transform's object) ----
  static Tween localMove(Transform& transform, const glm::vec3& end, float duration);
  static Tween localMoveX(Transform& transform, float end, float duration);
  static Tween localMoveY(Transform& transform, float end, float duration);
  static Tween localMoveZ(Transform& transform, float end, float duration);
  static Tween scale(Transform& transform, const glm::vec3& end, float duration);
  static Tween scale(Transform& transform, float uniformEnd, float duration);
  static Tween scaleX(Transform& transform, float end, float duration);
  static Tween scaleY(Transform& transform, float end, float duration);
  static Tween scaleZ(Transform& transform, float end, float duration);
  // To a rotation, the short way round.
  static Tween localRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
  static Tween localRotate(Transform& transform, const glm::quat& end, float duration);
  // By Euler angles added to the rotation the object has when the tween starts; may pass any
  // number of full turns ((0, -3735, 0) is ten turns and a bit).
  static Tween localRotateBy(Transform& transform, const glm::vec3& degrees, float duration);

  // ---- any float, vec2, vec3 or vec4 through a getter and a setter ----
  template <class Getter, class Setter>
  static Tween to(const TweenTarget& target, Getter&& getter, Setter&& setter, const detail::GetterValue<Getter>& end,
                  float duration) {
    using V = detail::GetterValue<Getter>;
    using Value = detail::TweenValue<V>;
    Tween t(TweenManager::get().createTween(TweenProperty::Custom, target, nullptr, duration));
    if (TweenEntry* e = t.entry()) {
      e->components = Value::components;
      e->endValue = Value::pack(end);
      e->getter = [g = std::forward<Getter>(getter)](glm::vec4& out) mutable { out = Value::pack(g()); };
      e->setter = [s = std::forward<Setter>(setter)](const glm::vec4& v) mutable { s(Value::unpack(v)); };
    }
    return t;
  }
  template <class Getter, class Setter>
  static Tween to(Getter&& getter, Setter&& setter, const detail::GetterValue<Getter>& end, float duration) {
    return to(TweenTarget(), std::forward<Getter>(getter), std::forward<Setter>(setter), end, duration);
  }

  // From a given value to another, handing every step to `setter`.
  template <class V, class Setter>
  static Tween value(const TweenTarget& target, const V& from, const std::type_identity_t<V>& to, float duration,
                     Setter&& setter) {
    using Value = detail::TweenValue<V>;
    Tween t(TweenManager::get().createTween(TweenProperty::Custom, target, nullptr, duration));
    if (TweenEntry* e = t.entry()) {
      e->components = Value::components;
      e->fixedStart = true;
      e->start = Value::pack(from);
      e->endValue = Value::pack(to);
      e->setter = [s = std::forward<Setter>(setter)](const glm::vec4& v) mutable { s(Value::unpack(v)); };
    }
    return t;
  }
  template <class V, class Setter>
  static Tween value(const V& from, const std::type_identity_t<V>& to, float duration, Setter&& setter) {
    return value(TweenTarget(), from, to, duration, std::forward<Setter>(setter));
  }

  // Calls `fn` after `seconds` of game time (at the first update when 0).
  template <class F>
  static Tween delayedCall(const TweenTarget& target, float seconds, F&& fn) {
    Tween t(TweenManager::get().createTween(TweenProperty::None, target, nullptr, seconds));
    t.onComplete(std::forward<F>(fn));
    return t;
  }
  template <class F>
  static Tween delayedCall(float seconds, F&& fn) {
    return delayedCall(TweenTarget(), seconds, std::forward<F>(fn));
  }

  // ---- options ----
  // With the curve's own amplitude (or back overshoot) and period.
  Tween& setEase(Ease ease);
  // `amplitude` is the back overshoot or the elastic amplitude (1 = plain); `period` the
  // elastic period in seconds (0: 0.3 of the duration).
  Tween& setEase(Ease ease, float amplitude, float period = 0.0f);
  // The end value is an offset from the start value read when the tween starts.
  Tween& setRelative(bool relative = true);

  // ---- control by identifier or target (tweens and sequences that are not nested) ----
  // Each returns how many were killed.
  static int killById(int id, bool complete = false);
  static int killById(std::string_view id, bool complete = false);
  // `target`: an object (its transform's and components' tweens too), a transform or a component.
  static int killTarget(const void* target, bool complete = false);
  static bool isPlaying(int id);
  static bool isPlaying(std::string_view id);
  static bool isTweening(const void* target);
  using TweenBase::isPlaying;

  // The ease of tweens that set none: out-quad unless configured.
  static Ease defaultEase();
  static void setDefaultEase(Ease ease);

 private:
  friend class Sequence;
};

}  // namespace engine
