#pragma once
// Marks a roof template and names the part of it that the house assembly stretches to the
// size of the house body. No behaviour.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace game {

class RoofScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> scaler;
};

}  // namespace game
