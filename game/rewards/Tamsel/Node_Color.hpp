#pragma once
// The colour a node shows now: of the first of camera (background), UI image, mesh renderer
// (its material) on it; opaque black when it has none of them.

#include <glm/glm.hpp>

namespace game::Tamsel {

class Tweener;

struct Node_Color {
  static glm::vec4 GetColor(const Tweener& node);
};

}  // namespace game::Tamsel
