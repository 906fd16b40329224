/*
 * Turns a paint colour into a texture offset and writes it to each skin part's own renderer.
 */
#include "game/puzzle/CharacterColorController.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace game {

glm::vec2 CharacterColorController::swatchOffset(Var::WALL_PAINT type) {
  switch (type) {
    // Rows count from the bottom, so v 0.75 is the top row: four colours fill it and GREEN starts
    // the next.
    case Var::ROSE: return {0.0f, 0.75f};
    case Var::RED: return {0.25f, 0.75f};
    case Var::SKY_BLUE: return {0.5f, 0.75f};
    case Var::VIOLET: return {0.75f, 0.75f};
    case Var::GREEN: return {0.0f, 0.5f};
  }
  return {0.0f, 0.0f};
}

void CharacterColorController::changeColor(Var::WALL_PAINT type) {
  const glm::vec2 offset = swatchOffset(type);
  for (const auto& part : materials) {
    auto* renderer = part ? part->getComponent<engine::MeshRenderer>() : nullptr;
    // Also covers an empty reference; the loop goes on, so later parts are still tinted.
    if (!renderer) {
      engine::Log::warning("painter",
                           "skin \"" + gameObject().name() + "\": a part in materials has no renderer; not tinted");
      continue;
    }
    renderer->setTextureOffset(offset);
    renderer->setTextureScale(swatchScale);
  }
}

}  // namespace game
