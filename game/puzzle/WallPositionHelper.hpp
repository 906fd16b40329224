#pragma once
// Layout editing: puts its object half the board forward along x and z, while
// positionSnaping is set. Acts only in the layout tools' edit mode.

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/puzzle/LayoutHelper.hpp"

namespace game {

class WallPositionHelper : public LayoutHelper {
 public:
  engine::Ref<engine::GameObject> board;
  bool positionSnaping = true;

  // Position = (board scale x / 2, 0, board scale z / 2) while positionSnaping is set.
  void applyEditRule() override;

 private:
  bool reported_ = false;
};

}  // namespace game
