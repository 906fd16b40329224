#include "engine/tween/TweenTarget.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

// A null pointer is a target that is already gone (the tween dies at its first update),
// not "no target": passing one is a mistake that should not animate forever.

TweenTarget::TweenTarget(GameObject& object)
    : bound_(true), life_(object.weak_from_this()), key_(&object), object_(&object) {}

TweenTarget::TweenTarget(GameObject* object) : bound_(true) {
  if (object) *this = TweenTarget(*object);
}

TweenTarget::TweenTarget(Component& component)
    : bound_(true),
      life_(component.weak_from_this()),
      key_(&component),
      object_(&component.gameObject()),
      component_(&component) {}

TweenTarget::TweenTarget(Component* component) : bound_(true) {
  if (component) *this = TweenTarget(*component);
}

TweenTarget::TweenTarget(Transform& transform)
    : bound_(true),
      life_(transform.gameObject().weak_from_this()),
      key_(&transform),
      object_(&transform.gameObject()) {}

TweenTarget::TweenTarget(Transform* transform) : bound_(true) {
  if (transform) *this = TweenTarget(*transform);
}

bool TweenTarget::expiredSlow() const {
  if (life_.expired()) return true;
  // Alive, so these pointers are valid; a live component that is not destroyed still has
  // its object.
  if (component_ && component_->destroyed()) return true;
  return object_ && (object_->destroyQueued() || object_->destroyed());
}

}  // namespace engine
