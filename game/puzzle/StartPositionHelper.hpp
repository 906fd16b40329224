#pragma once
// Layout editing: keeps the Environment aligned with the tiles (half the board back along x
// and z) and its fixtures on whole cells. Acts only in the layout tools' edit mode.

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/puzzle/LayoutHelper.hpp"

namespace game {

class StartPositionHelper : public LayoutHelper {
 public:
  engine::Ref<engine::GameObject> board;

  // Position = (-board scale x / 2, 0, -board scale z / 2); every direct child moves to
  // (floor(x), y, floor(z)). Without a board only the children are snapped.
  void applyEditRule() override;

 private:
  bool reported_ = false;
};

}  // namespace game
