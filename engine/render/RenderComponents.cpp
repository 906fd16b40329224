/*
 * Registers the camera, mesh renderer, light and particle component types, once per process
 * however often it is called.
 */
#include "engine/render/RenderComponents.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace engine {

void registerRenderComponents() {
  static bool done = false;
  if (done) return;
  // Set before registering, so a nested call returns at once.
  done = true;
  auto& registry = ComponentRegistry::get();
  Camera::registerType(registry);
  MeshRenderer::registerType(registry);
  Light::registerType(registry);
  ParticleSystem::registerType(registry);
}

}  // namespace engine
