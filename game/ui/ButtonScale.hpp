#pragma once
// A button's pressed look: while a finger or the mouse is down on the button, its content
// (content_sprite, or the button's own object when that is not set) is shrunk to the
// button object's own scale times scaleTo on each axis; the release puts the content back to
// that scale, whether or not the press shrank it. A press on a button that is not
// interactable (or whose Button component is disabled) shrinks nothing. The change is
// immediate.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace engine {
class GameObject;
}

namespace game {

class ButtonScale : public engine::Component, public engine::PointerHandler {
 public:
  // The button object's local scale at the last press.
  glm::vec3 start_scale{0.0f};
  engine::Ref<engine::GameObject> content_sprite;
  float scaleTo = 0.9f;

  engine::GameObject& getContentSprite();

  void onPointerDown(const engine::PointerEvent& event) override;
  void onPointerUp(const engine::PointerEvent& event) override;
};

}  // namespace game
