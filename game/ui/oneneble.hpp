#pragma once
// Keeps the HUD's skip-wall button out of the way of a panel: while the panel carrying this
// component is shown the button is deactivated, and it comes back when the panel closes.
// Only the button's active flag changes; a button that had slid out stays where it was, at
// its hidden place and not clickable.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace game {

class oneneble : public engine::Component {
 public:
  engine::Ref<engine::GameObject> btnskip;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
