#pragma once
// An empty interval in a node's open sequence (see Tweener for how steps are built).

#include "engine/tween/Sequence.hpp"

namespace game::Tamsel {

class Tweener;

struct Tweener_Delay {
  // Appends `time` seconds of nothing; gives the open sequence.
  static engine::Sequence Delay(Tweener& node, double time);
};

}  // namespace game::Tamsel
