/*
 * Derives a light's unit direction from its transform at each call, and registers its colour,
 * intensity and ambient colour as named component fields.
 */
#include "engine/render/Light.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

void Light::registerType(ComponentRegistry& registry) {
  registry.add<Light>("Light")
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("ambientColor", &Light::ambientColor);
}

}  // namespace engine
