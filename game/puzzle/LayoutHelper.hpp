#pragma once
// Base of the layout editing helpers (BoardScaleHelper, StartPositionHelper,
// WallPositionHelper and the FixedScale family): components that keep a wall template tidy
// while it is edited and do nothing in play.
//
// Callers may rely on:
//  - in the layout tools' edit mode (engine::Runtime::isEditMode), applyEditRule runs once
//    every frame the component is updated;
//  - in play it never runs: the helper leaves the update list after its first frame, so a
//    shipped layout is exactly what its file says;
//  - applyEditRule may be called directly in any mode; that is how the walls normaliser
//    applies every helper of a template, found with getComponents<LayoutHelper>().

#include "engine/core/Component.hpp"

namespace game {

class LayoutHelper : public engine::Component {
 public:
  // The helper's rule on its object (and, for some, the object's children).
  virtual void applyEditRule() = 0;

 protected:
  // Final so that no helper can run its rule in play by mistake.
  void update() final;
};

}  // namespace game
