#pragma once
// Pointers over the UI. The queries answer from the current layout at the time of the call,
// so a component's update sees the UI as it is in that frame:
//
//   if (EventSystem::isPointerOverGameObject()) return;          // the mouse
//   if (EventSystem::isPointerOverGameObject(touch.fingerId)) ... // a touch
//
// "Over" means over a raycast-target graphic (an Image or Text with raycastTarget, active and
// enabled, on an enabled canvas, with every CanvasGroup above blocking raycasts); alpha does
// not matter. An instance (owned by the UiSystem) turns each frame's presses and releases
// into pointer events for the UI (see PointerHandler): with touches present it follows the
// touches, otherwise the left mouse button.

#include <glm/glm.hpp>
#include <map>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerEvent.hpp"

namespace engine {

class EventSystem {
 public:
  static bool isPointerOverGameObject();
  static bool isPointerOverGameObject(int fingerId);
  // The object of the topmost raycast-target graphic under a screen point, or nullptr.
  static GameObject* raycast(glm::vec2 screenPoint);

  // Reads this frame's Input and delivers pointer-down, pointer-up and click events.
  void process();
  // Forgets every press (scene teardown); no release events are sent.
  void reset() { pressed_.clear(); }

  // The press target of a pointer that is down, or nullptr.
  GameObject* pressTarget(int pointerId) const;

 private:
  void pointerDown(int pointerId, glm::vec2 position);
  void pointerUp(int pointerId, glm::vec2 position, bool mayClick);

  std::map<int, Ref<GameObject>> pressed_;
};

}  // namespace engine
