#pragma once
// The scene's directional light: it shines along its object's +z axis. Surfaces get the
// ambient colour plus the light's colour times intensity, with a wrapped falloff so that the
// side turned away from the light is softly shaded, never black.
//
// The first active Light is used; without one the renderer uses a warm default light from
// the upper left behind the camera.
//
// Prefab fields: color, intensity, ambientColor.

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {

class ComponentRegistry;

class Light : public Component {
 public:
  glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 0.55f;
  glm::vec4 ambientColor{0.56f, 0.58f, 0.64f, 1.0f};

  // The direction the light travels, in world space (unit length).
  glm::vec3 direction() const;

  static void registerType(ComponentRegistry& registry);
  // The enabled Lights on active objects, in the scene's order (see EnabledList.hpp).
  static const std::vector<Light*>& enabledInScene();
  ~Light() override;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
