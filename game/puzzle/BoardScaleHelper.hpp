#pragma once
// Layout editing: keeps the board's grid size whole, scale (floor(x), y, floor(z)). Acts
// only in the layout tools' edit mode.

#include "game/puzzle/LayoutHelper.hpp"

namespace game {

class BoardScaleHelper : public LayoutHelper {
 public:
  void applyEditRule() override;
};

}  // namespace game
