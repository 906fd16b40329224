#pragma once
// The frame's pointer as the game's controllers read it: on a phone (Var::IsMobile) the first
// touch, elsewhere the left mouse button. A touch or a desktop pointer over a raycast-target
// widget belongs to the interface, and the scene leaves it alone.
//
// The wall controller and the level controller read it the same way, once per frame each:
//   const PointerGesture g = PointerGesture::read();
//   if (g.overUi) return;  // the interface takes it (on the desktop, the arrow keys too)
//   switch (g.phase) ...

#include <glm/glm.hpp>

namespace game {

struct PointerGesture {
  enum class Phase {
    none,   // no touch, a touch at rest or cancelled, no button held
    began,  // the touch began, or the button went down, in this frame
    moved,  // the touch moved, or the button is held
    ended,  // the touch ended, or the button came up, in this frame
  };

  Phase phase = Phase::none;
  // Where, in drawable pixels (y up), with z 0.
  glm::vec3 point{0.0f};
  // The pointer is over the interface: phase is none.
  bool overUi = false;

  static PointerGesture read();
};

}  // namespace game
