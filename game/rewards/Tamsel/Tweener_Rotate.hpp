#pragma once
// Rotation steps of a node's open sequence (see Tweener for how steps are built).

#include "engine/tween/Tween.hpp"

namespace game::Tamsel {

class Tweener;

struct Tweener_Rotate {
  // Appends a turn of the local rotation by (x, y, z) degrees over `time` seconds, added to the
  // rotation the node has when the step plays, past full turns too; it becomes the last tween.
  static engine::Tween RotateBy(Tweener& node, double time, double x, double y, double z);
};

}  // namespace game::Tamsel
