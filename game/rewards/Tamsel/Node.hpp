#pragma once
// A scene object that animates through Tamsel's step operations.
//
// - When it starts, it is created if it already was or if `autocreate` is set (from the
//   scene): its object shows and OnCreate runs. Otherwise it is not created and its object
//   hides. A node the player must see therefore has `autocreate` set.
// - When it is disabled, StopTweens() runs: its sequences stop where they are, their later
//   callback steps never run (a "button.animation" sequence is left playing).
// The hooks are empty here, for subclasses to fill.

#include "game/rewards/Tamsel/Tweener.hpp"

namespace game::Tamsel {

class Node : public Tweener {
 public:
  struct States {
    bool create = false;  // created, that is shown
  };

  bool autocreate = false;
  States states;

 protected:
  virtual void OnStart() {}
  virtual void OnCreate() {}

  void awake() override;
  void start() override;
  void onDisable() override;
};

}  // namespace game::Tamsel
