#pragma once
// Marks the button that Enter (a gamepad's A) presses on its screen: the next button of the
// level-complete screen, a popup's way back, the main menu's play button. The screens have
// no focus to move around; each screen that a player might want to answer from a gamepad
// names one primary button instead.
//
// When Enter is pressed, a primary button that is clickable and that a press at its centre
// would reach (its screen is the one on top: no popup, catcher or advert covers it) is
// clicked as a tap would, and the press is taken from the components that update after it.

#include "engine/core/Component.hpp"

namespace game {

class PrimaryButton : public engine::Component {
 public:
  // Whether a press of Enter now would click this button.
  bool reachable() const;

 protected:
  void update() override;
};

}  // namespace game
