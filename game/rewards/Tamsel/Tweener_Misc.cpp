#include "game/rewards/Tamsel/Tweener_Misc.hpp"

namespace game::Tamsel {

// The callback is moved into the step because it runs after this call returns. An empty one is
// skipped, as calling an empty std::function throws.
None Tweener_Misc::Finish(Tweener& node, std::function<void()> callback) {
  node.GetSequence().appendCallback([cb = std::move(callback)] {
    if (cb) cb();
  });
  return {};
}

None Tweener_Misc::Loops(Tweener& node, int count, engine::LoopType type) {
  node.GetSequence().setLoops(count, type);
  return {};
}

None Tweener_Misc::Name(Tweener& node, const std::string& name) {
  node.GetSequence().setId(name);
  return {};
}

}  // namespace game::Tamsel
