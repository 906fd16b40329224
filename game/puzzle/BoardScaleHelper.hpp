#pragma once
// Layout editing: keeps the board's grid size whole, scale (floor(x), y, floor(z)). Acts
// only in the layout tools' edit mode.

#include "engine/core/Component.hpp"

namespace game {

class BoardScaleHelper : public engine::Component {
 public:
  void applyEditRule();

 protected:
  void update() override;
};

}  // namespace game
