#pragma once
// Marks a UI element that may need moving down on phones with a screen notch, and records
// where it sits: each time it is enabled, initial_position takes the element's local
// position. Nothing moves it yet; pos_y_offset (UI units) is the offset such a phone would
// take.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace game {

class iPhoneXOffset : public engine::Component {
 public:
  glm::vec3 initial_position{0.0f};
  float pos_y_offset = 50.0f;

 protected:
  void onEnable() override;
};

}  // namespace game
