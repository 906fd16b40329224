#pragma once
// Marks a painter skin and names the child that turns with it. No behaviour.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace game {

class CharacterController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> rotator;
};

}  // namespace game
