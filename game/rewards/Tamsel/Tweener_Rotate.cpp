/*
 * Builds a relative turn and records it twice: in the open sequence, which plays it, and as the
 * node's last tween, which StopTween acts on.
 */
#include "game/rewards/Tamsel/Tweener_Rotate.hpp"

#include "engine/core/GameObject.hpp"
#include "game/rewards/Tamsel/Tweener.hpp"

namespace game::Tamsel {

engine::Tween Tweener_Rotate::RotateBy(Tweener& node, double time, double x, double y, double z) {
  engine::Tween t = engine::Tween::localRotateBy(node.transform(),
                                                 {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)},
                                                 static_cast<float>(time));
  node.GetSequence().append(t);
  return node.SetTween(t);
}

}  // namespace game::Tamsel
