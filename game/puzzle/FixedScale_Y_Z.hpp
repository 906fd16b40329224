#pragma once
// Layout editing: cancels one reference's y and z scale and copies another's x scale. Acts only in the layout tools'
// edit mode.

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/puzzle/LayoutHelper.hpp"

namespace game {

class FixedScale_Y_Z : public LayoutHelper {
 public:
  float FixeScale = 1.0f;
  // Reference of the y and z axes, and of the x axis.
  engine::Ref<engine::GameObject> parent;
  engine::Ref<engine::GameObject> parent2;

  // Scale = (parent2 x, FixeScale / parent y, FixeScale / parent z).
  // An axis whose reference scale is 0 keeps its value (with one log line).
  void applyEditRule() override;

 private:
  bool reported_ = false;
};

}  // namespace game
