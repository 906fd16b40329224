#pragma once
// Callback steps, loops and names of a node's open sequence (see Tweener for how steps are
// built). Loops and Name shape the open sequence as a whole, wherever they stand in the list.

#include <functional>
#include <string>

#include "engine/tween/LoopType.hpp"
#include "game/rewards/Tamsel/Tweener.hpp"

namespace game::Tamsel {

struct Tweener_Misc {
  // Appends a step that calls `callback` when the sequence reaches it.
  static None Finish(Tweener& node, std::function<void()> callback);
  // Plays the open sequence `count` times (-1: endlessly).
  static None Loops(Tweener& node, int count, engine::LoopType type);
  // Names the open sequence (GetTween finds it by this name).
  static None Name(Tweener& node, const std::string& name);
};

}  // namespace game::Tamsel
