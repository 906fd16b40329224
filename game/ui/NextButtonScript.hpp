#pragma once
// The level-complete screen's next button: once it has popped in, its visible part pulses
// gently so the eye goes to it.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace game {

class NextButtonScript : public engine::Component {
 public:
  NextButtonScript();

  // The visible part of the button; the button's own object is what pops in.
  engine::Ref<engine::GameObject> content;

  // Starts the endless pulse: content from its current scale to 0.925 and back.
  void animate();
};

}  // namespace game
