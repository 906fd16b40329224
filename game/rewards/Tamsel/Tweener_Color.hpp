#pragma once
// Colour steps of a node's open sequence (see Tweener for how steps are built). The step
// tweens the colour of the first of these on the node: camera (background), mesh renderer
// (its material), UI image, UI text. A node with none of them gets no step (and its sequence's
// timing does not change); the result is then an empty tween.

#include <glm/glm.hpp>

#include "engine/tween/Tween.hpp"

namespace game::Tamsel {

class Tweener;

struct Tweener_Color {
  static engine::Tween Color(Tweener& node, double time, double r, double g, double b, double a);
  static engine::Tween Color(Tweener& node, double time, const glm::vec4& colour);
};

}  // namespace game::Tamsel
