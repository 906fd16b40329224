#include "game/ui/LoadingSpinner.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace game {

void LoadingSpinner::update() {
  engine::Transform& t = transform();
  glm::vec3 e = t.localEulerAngles();
  // A positive angle about z turns counter-clockwise on the screen.
  e.z -= degreesPerSecond * engine::Time::unscaledDeltaTime();
  if (e.z < -360.0f) e.z += 360.0f;
  t.setLocalEulerAngles(e);
}

}  // namespace game
