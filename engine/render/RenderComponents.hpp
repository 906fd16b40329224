#pragma once

namespace engine {

// Registers Camera, MeshRenderer, Light and ParticleSystem with their prefab fields. Idempotent.
void registerRenderComponents();

}  // namespace engine
