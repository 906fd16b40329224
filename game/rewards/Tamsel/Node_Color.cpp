/*
 * Reads a node's current colour from its component record, which is filled on waking.
 */
#include "game/rewards/Tamsel/Node_Color.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "game/rewards/Tamsel/Tweener.hpp"

namespace game::Tamsel {

glm::vec4 Node_Color::GetColor(const Tweener& node) {
  const Components c = node.GetComponents();
  if (engine::Camera* cam = c.camera.get()) return cam->backgroundColor();
  if (engine::Image* image = c.imageRenderer.get()) return image->color;
  if (engine::MeshRenderer* mesh = c.meshRenderer.get()) return mesh->color();
  // A caller cannot tell this fallback from a node that really is opaque black.
  return {0.0f, 0.0f, 0.0f, 1.0f};
}

}  // namespace game::Tamsel
