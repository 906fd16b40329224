#pragma once
// Layout editing: cancels one reference's x and y scale and copies another's z scale. Acts only in the layout tools'
// edit mode.

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/puzzle/LayoutHelper.hpp"

namespace game {

class FixedScale_Y_X : public LayoutHelper {
 public:
  float FixeScale = 1.0f;
  // Reference of the x and y axes, and of the z axis.
  engine::Ref<engine::GameObject> parent_X_Y;
  engine::Ref<engine::GameObject> parent_Z;

  // Scale = (FixeScale / parent_X_Y x, FixeScale / parent_X_Y y, parent_Z z).
  // An axis whose reference scale is 0 keeps its value (with one log line).
  void applyEditRule() override;

 private:
  bool reported_ = false;
};

}  // namespace game
