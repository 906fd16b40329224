/*
 * Turns the frame's touch or mouse state into one gesture, testing for the interface before it
 * reports a phase or a point. It keeps no state between calls.
 */
#include "game/state/PointerGesture.hpp"

#include "engine/input/Input.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/state/Var.hpp"

namespace game {

namespace {

PointerGesture::Phase phaseOf(engine::TouchPhase phase) {
  switch (phase) {
    case engine::TouchPhase::Began: return PointerGesture::Phase::began;
    case engine::TouchPhase::Moved: return PointerGesture::Phase::moved;
    case engine::TouchPhase::Ended: return PointerGesture::Phase::ended;
    default: return PointerGesture::Phase::none;
  }
}

}  // namespace

PointerGesture PointerGesture::read() {
  using engine::Input;
  PointerGesture gesture;
  if (Var::IsMobile()) {
    if (Input::touchCount() == 0) return gesture;
    const engine::Touch& touch = Input::getTouch(0);
    const Phase phase = phaseOf(touch.phase);
    // Comes before the interface test, so a resting touch on a widget reads as no gesture, with
    // overUi false.
    if (phase == Phase::none) return gesture;
    if (engine::EventSystem::isPointerOverGameObject(touch.fingerId)) {
      gesture.overUi = true;
      return gesture;
    }
    gesture.phase = phase;
    gesture.point = {touch.position.x, touch.position.y, 0.0f};
    return gesture;
  }
  // A press on a button, or keys while the pointer rests on one, belong to the interface.
  if (engine::EventSystem::isPointerOverGameObject()) {
    // Returns before the button is read: a drag released over a widget reports overUi and not
    // ended.
    gesture.overUi = true;
    return gesture;
  }
  const glm::vec2 mouse = Input::mousePosition();
  gesture.point = {mouse.x, mouse.y, 0.0f};
  // The press is tested before the hold because the button also counts as held in the frame it
  // goes down. With no button active, point still follows the mouse.
  if (Input::getMouseButtonDown(0))
    gesture.phase = Phase::began;
  else if (Input::getMouseButton(0))
    gesture.phase = Phase::moved;
  else if (Input::getMouseButtonUp(0))
    gesture.phase = Phase::ended;
  return gesture;
}

}  // namespace game
