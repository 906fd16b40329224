#pragma once
// Turns its UI object clockwise at a steady pace while it is active: the loading overlay's
// ring of dots. It counts in real time, so it turns even while the game is slowed.

#include "engine/core/Component.hpp"

namespace game {

class LoadingSpinner : public engine::Component {
 public:
  float degreesPerSecond = 300.0f;

 protected:
  void update() override;
};

}  // namespace game
