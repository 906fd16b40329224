#include "engine/render/Light.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/EnabledList.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

namespace {
// Never destroyed: components may outlive a list destroyed at exit.
EnabledList<Light>& enabledLights() {
  static auto* list = new EnabledList<Light>();
  return *list;
}
}  // namespace

const std::vector<Light*>& Light::enabledInScene() { return enabledLights().items(); }

Light::~Light() { enabledLights().remove(this); }

void Light::onEnable() { enabledLights().add(this); }

void Light::onDisable() { enabledLights().remove(this); }

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

void Light::registerType(ComponentRegistry& registry) {
  registry.add<Light>("Light")
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("ambientColor", &Light::ambientColor);
}

}  // namespace engine
