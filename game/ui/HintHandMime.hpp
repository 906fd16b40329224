#pragma once
// The swipe hint's hand mimes the swipe: while the hint shows, the hand glides from one arrow
// towards the other and back, again and again, the way a finger would drag the painter.
// It starts from where the prefab puts the hand whenever the hint is shown, and stops (the
// hand back at rest) when the hint goes.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/tween/Tween.hpp"

namespace game {

class HintHandMime : public engine::Component {
 public:
  // How far the hand travels to each side of its rest, in canvas units, and how long one way
  // takes.
  float reach = 90.0f;
  float secondsPerWay = 0.8f;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Tween glide_;
  bool restKnown_ = false;
  glm::vec2 rest_{0.0f};
};

}  // namespace game
