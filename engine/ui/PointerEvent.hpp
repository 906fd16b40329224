#pragma once
// What a UI pointer event tells its handlers.

#include <glm/glm.hpp>

namespace engine {

class GameObject;

struct PointerEvent {
  static constexpr int mousePointerId = -1;
  int pointerId = mousePointerId;     // the touch's finger id, or -1 for the mouse
  glm::vec2 position{0.0f};           // screen pixels, origin lower left
  GameObject* pressTarget = nullptr;  // the object whose handlers got the pointer-down
};

}  // namespace engine
