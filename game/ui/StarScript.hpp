#pragma once
// One star of the rate popup: its lit face (activeState) or its dark one (inactiveState),
// exactly one shown after refreshState, and its place in the rating, `index`, counting from
// 1 for the leftmost star (the rate button compares the chosen index with 3).

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace game {

class StarScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> activeState;
  engine::Ref<engine::GameObject> inactiveState;
  int index = 0;

  void refreshState(bool active);
};

}  // namespace game
