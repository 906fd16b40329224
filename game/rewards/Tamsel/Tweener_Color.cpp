/*
 * Builds a colour tween for the first suitable component of a node and appends it to the open
 * sequence. The target is chosen before the sequence is touched, so a node without one neither
 * opens a sequence nor replaces its last tween. The overload with four numbers narrows them to
 * floats and forwards to the vector one.
 */
#include "game/rewards/Tamsel/Tweener_Color.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/rewards/Tamsel/Tweener.hpp"

namespace game::Tamsel {

engine::Tween Tweener_Color::Color(Tweener& node, double time, double r, double g, double b, double a) {
  return Color(node, time,
               glm::vec4(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)));
}

engine::Tween Tweener_Color::Color(Tweener& node, double time, const glm::vec4& colour) {
  const float seconds = static_cast<float>(time);
  const Components c = node.GetComponents();
  engine::Tween t;
  // The order decides when a node has several of these: with both a mesh renderer and an image,
  // only the mesh changes colour.
  if (engine::Camera* cam = c.camera.get()) {
    t = engine::Tween::to(
        *cam, [cam] { return cam->backgroundColor(); }, [cam](glm::vec4 v) { cam->setBackgroundColor(v); }, colour,
        seconds);
  } else if (engine::MeshRenderer* mesh = c.meshRenderer.get()) {
    t = engine::Tween::to(
        *mesh, [mesh] { return mesh->color(); }, [mesh](glm::vec4 v) { mesh->setColor(v); }, colour, seconds);
  } else if (engine::Image* image = c.imageRenderer.get()) {
    t = engine::Tween::to(
        *image, [image] { return image->color; }, [image](glm::vec4 v) { image->color = v; }, colour, seconds);
  } else if (engine::Text* text = c.text.get()) {
    t = engine::Tween::to(
        *text, [text] { return text->color; }, [text](glm::vec4 v) { text->color = v; }, colour, seconds);
  } else {
    engine::Log::warning("tamsel", "no colour to tween on \"" + node.gameObject().name() + "\"; the step is left out");
    // Later steps still work: a blink on such a node loses its six colour steps, and its Finish
    // callback becomes the first step.
    return {};
  }
  node.GetSequence().append(t);
  return node.SetTween(t);
}

}  // namespace game::Tamsel
