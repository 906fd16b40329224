#pragma once
// The scene's ground. It names its gradient, the part the level flow raises when the level
// is won. No behaviour.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace game {

class GroundController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> gradient;
};

}  // namespace game
