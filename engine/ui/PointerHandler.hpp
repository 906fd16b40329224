#pragma once
// An interface for components that react to pointers on their UI object:
//
//   class ButtonScale : public engine::Component, public engine::PointerHandler { ... };
//
// A press goes to the topmost raycast-target graphic under the pointer; from that object
// upwards, the first object with an active, enabled PointerHandler component is the press
// target, and every PointerHandler on it gets onPointerDown. The release goes to the same
// target's handlers, wherever the pointer is then, and onPointerClick follows when the
// release happens over the same target. Handlers run in the UI system's advance phase.

#include "engine/ui/PointerEvent.hpp"

namespace engine {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEvent& /*event*/) {}
  virtual void onPointerUp(const PointerEvent& /*event*/) {}
  virtual void onPointerClick(const PointerEvent& /*event*/) {}

 protected:
  PointerHandler() = default;
  PointerHandler(const PointerHandler&) = default;
  PointerHandler& operator=(const PointerHandler&) = default;
};

}  // namespace engine
