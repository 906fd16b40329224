#pragma once
// A button's two faces, on and off: setActiveState shows exactly one of them (activeToggle
// when active, inactiveToggle otherwise). Used for the settings popup's sound button
// (active = sound on). A face that is not set is left alone.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace game {

class ToggleButtonHelper : public engine::Component {
 public:
  engine::Ref<engine::GameObject> activeToggle;
  engine::Ref<engine::GameObject> inactiveToggle;

  void setActiveState(bool active);
};

}  // namespace game
