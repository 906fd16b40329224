#pragma once
// Layout editing: cancels the reference object's scale on every axis, so the object keeps the size FixeScale whatever
// its parent's size. Acts only in the layout tools' edit mode.

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/puzzle/LayoutHelper.hpp"

namespace game {

class FixedScale : public LayoutHelper {
 public:
  float FixeScale = 1.0f;
  engine::Ref<engine::GameObject> parent;

  // Scale = FixeScale / scale of parent, on each axis.
  // An axis whose reference scale is 0 keeps its value (with one log line).
  void applyEditRule() override;

 private:
  bool reported_ = false;
};

}  // namespace game
