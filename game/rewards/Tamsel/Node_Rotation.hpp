#pragma once
// Sets a node's rotation at once, outside any sequence.

namespace game::Tamsel {

class Tweener;

struct Node_Rotation {
  // The local rotation becomes the Euler angles (0, 0, angle): any x and y turn is dropped.
  static void SetRotation(Tweener& node, double angle);
};

}  // namespace game::Tamsel
