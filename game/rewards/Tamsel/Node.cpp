#include "game/rewards/Tamsel/Node.hpp"

#include "engine/core/GameObject.hpp"

namespace game::Tamsel {

// The base call comes first so that the component record is filled before OnStart runs.
void Node::awake() {
  Tweener::awake();
  OnStart();
}

void Node::start() {
  // An earlier states.create counts as much as autocreate.
  if (states.create || autocreate) {
    states.create = true;
    gameObject().setActive(true);
    OnCreate();
  } else {
    states.create = false;
    gameObject().setActive(false);
  }
}

void Node::onDisable() { StopTweens(false); }

}  // namespace game::Tamsel
