#pragma once
// The rate popup's rate button's two faces: refreshState shows exactly one of them
// (activeState once a star has been pressed, inactiveState before). A face that is not set
// is left alone.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace game {

class AndroidRateButtonHelper : public engine::Component {
 public:
  engine::Ref<engine::GameObject> activeState;
  engine::Ref<engine::GameObject> inactiveState;

  void refreshState(bool active);
};

}  // namespace game
