#pragma once
// What a tween animates, held weakly: once the scene object or component behind it is
// destroyed the target reads as expired and the tween dies at its next update, so a tween
// never touches freed memory. The target also names the tween for `Tween::killTarget`: a
// tween on a component or on an object's transform is found by that component or transform
// and by the object itself.

#include <memory>
#include <type_traits>

#include "engine/core/Ref.hpp"

namespace engine {

class Component;
class GameObject;
class Transform;

class TweenTarget {
 public:
  // No target: the tween lives until it completes or is killed.
  TweenTarget() = default;
  TweenTarget(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

  TweenTarget(GameObject& object);    // NOLINT(google-explicit-constructor)
  TweenTarget(GameObject* object);    // NOLINT(google-explicit-constructor)
  TweenTarget(Component& component);  // NOLINT(google-explicit-constructor)
  TweenTarget(Component* component);  // NOLINT(google-explicit-constructor)
  TweenTarget(Transform& transform);  // NOLINT(google-explicit-constructor)
  TweenTarget(Transform* transform);  // NOLINT(google-explicit-constructor)

  template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject>>>
  TweenTarget(const Ref<T>& ref) : TweenTarget(ref.get()) {  // NOLINT(google-explicit-constructor)
    // An expired Ref stays a (dead) target rather than becoming "no target".
    bound_ = true;
  }

  // Any shared object; `key` is what killTarget finds it by (the object itself by default).
  template <class T>
  static TweenTarget of(const std::weak_ptr<T>& life, const void* key = nullptr) {
    TweenTarget t;
    t.life_ = life;
    t.key_ = key ? key : static_cast<const void*>(life.lock().get());
    t.bound_ = true;
    return t;
  }

  bool bound() const { return bound_; }
  // A bound target whose object has been destroyed or is queued for destruction this frame
  // (or that never was a live object).
  bool expired() const { return bound_ && expiredSlow(); }
  const void* key() const { return key_; }
  const void* object() const { return object_; }
  bool matches(const void* target) const { return target && bound_ && (target == key_ || target == object_); }

 private:
  bool expiredSlow() const;

  bool bound_ = false;
  std::weak_ptr<const void> life_;
  const void* key_ = nullptr;
  const GameObject* object_ = nullptr;  // the scene object that holds the target, if any
  const Component* component_ = nullptr;
};

}  // namespace engine
