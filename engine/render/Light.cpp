/*
 * Keeps the shared list of enabled lights current through the enable, disable and destroy hooks,
 * and derives a light's direction from its transform.
 */
#include "engine/render/Light.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/EnabledList.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

const std::vector<Light*>& Light::enabledInScene() { return EnabledList<Light>::instance().items(); }

// The list holds raw pointers, so a destroyed light must leave it or the entry would dangle.
Light::~Light() { EnabledList<Light>::instance().remove(this); }

void Light::onEnable() { EnabledList<Light>::instance().add(this); }

void Light::onDisable() { EnabledList<Light>::instance().remove(this); }

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

void Light::registerType(ComponentRegistry& registry) {
  registry.add<Light>("Light")
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("ambientColor", &Light::ambientColor);
}

}  // namespace engine
