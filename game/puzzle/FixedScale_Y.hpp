#pragma once
// Layout editing: cancels the reference object's y scale and copies its x and z scale. Acts only in the layout tools'
// edit mode.

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/puzzle/LayoutHelper.hpp"

namespace game {

class FixedScale_Y : public LayoutHelper {
 public:
  float FixeScale = 1.0f;
  engine::Ref<engine::GameObject> parent;

  // Scale = (parent x, FixeScale / parent y, parent z).
  // An axis whose reference scale is 0 keeps its value (with one log line).
  void applyEditRule() override;

 private:
  bool reported_ = false;
};

}  // namespace game
