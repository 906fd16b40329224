/*
 * Adds a pause to the open sequence, opening one first if none is open.
 */
#include "game/rewards/Tamsel/Tweener_Delay.hpp"

#include "game/rewards/Tamsel/Tweener.hpp"

namespace game::Tamsel {

engine::Sequence Tweener_Delay::Delay(Tweener& node, double time) {
  engine::Sequence s = node.GetSequence();
  s.appendInterval(static_cast<float>(time));
  return s;
}

}  // namespace game::Tamsel
