#pragma once
// The exit popup: asks whether to leave the game. Its yes and no buttons are bound to the
// level flow (yes quits, no closes the popup). The level flow activates the popup and then
// calls prepare, which pops the panel in from scale 0 (again from 0 each time it is called).

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace game {

class ExitLayerController : public engine::Component {
 public:
  ExitLayerController();

  engine::Ref<engine::GameObject> popup;  // the panel
  engine::Ref<engine::GameObject> yesButton;
  engine::Ref<engine::GameObject> noButton;

  static constexpr int entranceTweenId = 222665;
  static constexpr float entranceSeconds = 0.5f;

  // Stops any tween on the panel (without completing it), sets its scale to 0 and scales it
  // to 1 with an elastic ease-out, tagged entranceTweenId.
  void prepare();
};

}  // namespace game
