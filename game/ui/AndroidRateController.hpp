#pragma once
// The rate popup of Android devices: the player picks one of the stars, then presses rate
// (the level flow opens the store page for four stars or more, else closes the popup) or
// close. The level flow activates the popup and then calls animate.
//
// animate: the panel and the close button start at scale 0; the panel pops in over 0.5 s,
// then the stars pop in to 0.9 one after another, 0.05 s apart (each tagged starTweenId);
// the close button pops in once the configured close delay has passed (counted from the
// call, beside the panel's entrance). Every star's click is wired to pressedStar, and the
// first star is chosen without showing it, so selectedStars holds its index.
//
// pressedStar from a click: selectedStars takes the star's index, the rate button becomes
// clickable with its active face, and the stars before the chosen index light up: with the
// stars indexed 1, 2, 3 ... from the left, the k-th star lights the first k.

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class AndroidRateController : public engine::Component {
 public:
  AndroidRateController();

  engine::Ref<engine::GameObject> popup;   // the panel
  engine::Ref<engine::Button> rateButton;  // its object carries an AndroidRateButtonHelper
  engine::Ref<engine::Button> closeButton;
  // Left to right; each carries a Button and a StarScript.
  std::vector<engine::Ref<engine::GameObject>> stars;
  // The index of the star chosen last; the level flow reads it when rate is pressed.
  int selectedStars = 0;

  static constexpr int starTweenId = 2226677;
  static constexpr float popSeconds = 0.5f;
  static constexpr float starStaggerSeconds = 0.05f;
  static constexpr float starScale = 0.9f;

  void animate();
  void pressedStar(engine::Button& button, bool animate);
};

}  // namespace game
