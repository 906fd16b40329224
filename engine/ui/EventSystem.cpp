/*
 * Turns touches or the left mouse button into down, up and click calls on UI handlers. A press
 * finds the nearest object with a handler at or above the hit graphic and remembers it by pointer
 * id; the release goes to that object wherever the pointer is by then. A click follows only if the
 * release resolves to the same object.
 */
#include "engine/ui/EventSystem.hpp"

#include <vector>

#include "engine/input/Input.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/UiLayout.hpp"

namespace engine {

namespace {

std::vector<PointerHandler*> handlersOn(const GameObject& o) {
  std::vector<PointerHandler*> out;
  for (const auto& c : o.components()) {
    // Skipping inactive handlers lets a press pass up to an ancestor when the ones here are
    // disabled.
    if (c->destroyed() || !c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<PointerHandler*>(c.get())) out.push_back(h);
  }
  return out;
}

// From the hit object upwards, the first object with a pointer handler.
GameObject* handlerObjectFor(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent())
    if (!handlersOn(*o).empty()) return o;
  return nullptr;
}

}  // namespace

GameObject* EventSystem::raycast(glm::vec2 screenPoint) {
  Graphic* g = UiLayout::raycast(screenPoint);
  return g ? &g->gameObject() : nullptr;
}

bool EventSystem::isPointerOverGameObject() { return raycast(Input::mousePosition()) != nullptr; }

bool EventSystem::isPointerOverGameObject(int fingerId) {
  for (const Touch& t : Input::touches())
    if (t.fingerId == fingerId) return raycast(t.position) != nullptr;
  return false;
}

GameObject* EventSystem::pressTarget(int pointerId) const {
  auto it = pressed_.find(pointerId);
  return it == pressed_.end() ? nullptr : it->second.get();
}

void EventSystem::process() {
  if (!Input::touches().empty()) {
    for (const Touch& t : Input::touches()) {
      switch (t.phase) {
        case TouchPhase::Began: pointerDown(t.fingerId, t.position); break;
        case TouchPhase::Ended: pointerUp(t.fingerId, t.position, true); break;
        case TouchPhase::Canceled: pointerUp(t.fingerId, t.position, false); break;
        default: break;
      }
    }
    // The mouse is ignored while touches exist, so a touch also reported as a mouse press cannot
    // click twice.
    return;
  }
  const glm::vec2 mouse = Input::mousePosition();
  // Down is handled before up, so a press and release within one frame still make a click.
  if (Input::getMouseButtonDown(0)) pointerDown(PointerEvent::mousePointerId, mouse);
  if (Input::getMouseButtonUp(0)) pointerUp(PointerEvent::mousePointerId, mouse, true);
}

void EventSystem::pointerDown(int pointerId, glm::vec2 position) {
  // A press without its release (a lost event) must not leave a button pressed.
  if (pressed_.count(pointerId)) pointerUp(pointerId, position, false);
  GameObject* target = handlerObjectFor(raycast(position));
  // A press that finds no handler is not recorded, so its release does nothing.
  if (!target) return;
  pressed_[pointerId] = target;
  const PointerEvent e{pointerId, position, target};
  for (PointerHandler* h : handlersOn(*target)) h->onPointerDown(e);
}

void EventSystem::pointerUp(int pointerId, glm::vec2 position, bool mayClick) {
  auto it = pressed_.find(pointerId);
  if (it == pressed_.end()) return;
  GameObject* target = it->second.get();
  // Erased before any handler runs: a handler may call reset(), which would invalidate the
  // iterator, and pressTarget() already reports the pointer as released.
  pressed_.erase(it);
  if (!target || !target->activeInHierarchy()) return;
  const PointerEvent e{pointerId, position, target};
  for (PointerHandler* h : handlersOn(*target)) h->onPointerUp(e);
  // The up handlers may have changed the UI; the click needs the release over the target now.
  if (!mayClick || !target->activeInHierarchy()) return;
  // Compares handler objects, not graphics, so pressing a button's label and releasing on its
  // background still counts as a click.
  if (handlerObjectFor(raycast(position)) != target) return;
  for (PointerHandler* h : handlersOn(*target)) h->onPointerClick(e);
}

}  // namespace engine
