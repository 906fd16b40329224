#pragma once
// Tamsel: the game's small layer of node tween helpers over engine/tween. A scene object with
// a Tamsel::Node builds its animation sequences step by step through the static step
// operations (Tweener_Rotate, Tweener_Color, Node_Color, Tweener_Delay, Tweener_Misc,
// Node_Rotation), and later finds a running sequence by its name.
//
// Base keeps the record of the other components on its object that the steps animate. The
// record is filled once, when the component wakes; a kind that is absent stays empty. Kinds
// the engine does not have (sprites, trails, text meshes, rigid bodies, materials as
// components) are not in the record.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Button;
class Camera;
class CanvasGroup;
class Image;
class MeshRenderer;
class RectTransform;
class Text;
}  // namespace engine

namespace game::Tamsel {

struct Components {
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<engine::Image> imageRenderer;
  engine::Ref<engine::CanvasGroup> canvasRenderer;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Button> button;
};

class Base : public engine::Component {
 public:
  Components components;

  virtual Components GetComponents() const { return components; }

 protected:
  void awake() override;
};

}  // namespace game::Tamsel
