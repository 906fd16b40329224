#pragma once
// The layout preview: when its scene starts, prepares every wall placed under levelParent
// and shows its painter. Every previewed wall takes input, so one swipe moves them all.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace game {

class ComposerController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> levelParent;

 protected:
  void start() override;
};

}  // namespace game
