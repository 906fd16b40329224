#pragma once
// A perspective camera. It looks along its object's +z axis with +y up; x is to the right
// of the picture. The GL back end turns this left-handed view into GL's right-handed one by
// flipping z in the view matrix, so nothing else in the engine or the game has to.
//
// With several cameras active they draw in order of `depth`, lowest first; the first one
// clears the picture (sky gradient or clear colour), later ones only clear depth and draw
// over it.
//
// Prefab fields: fieldOfView, nearClip, farClip, clearColor, skyGradient, skyTop, skyBottom,
// depth, lensShift.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace engine {

class ComponentRegistry;

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 at(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  // Vertical field of view in degrees.
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  // Background when there is no sky gradient (also what colour tweens of a camera change).
  glm::vec4 clearColor{0.62f, 0.80f, 0.95f, 1.0f};
  // A vertical gradient from skyTop at the top of the picture to skyBottom at the bottom.
  bool skyGradient = false;
  glm::vec4 skyTop{0.47f, 0.72f, 0.96f, 1.0f};
  glm::vec4 skyBottom{0.90f, 0.95f, 1.0f, 1.0f};
  int depth = 0;
  // Moves the picture's centre off the middle of the screen, in fractions of the half-size
  // (normalised device coordinates): (0, 0.2) puts what lies straight ahead a tenth of the
  // screen's height above the middle. The view still looks along +z; only where that lands
  // on the screen changes, so a shot can be centred in the part of the screen the interface
  // leaves free without tilting the camera. Drawing, worldToScreenPoint and rays agree.
  glm::vec2 lensShift{0.0f};

  const glm::vec4& backgroundColor() const { return clearColor; }
  void setBackgroundColor(const glm::vec4& c) { clearColor = c; }

  // World to GL eye space (right-handed, looking down -z): the z flip happens here.
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;
  // Width over height of the screen (Screen::width / Screen::height).
  static float screenAspect();

  // Screen pixels (origin lower left, y up, as Input reports) and the distance in front of
  // the camera along its forward axis.
  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  // The inverse: screen x, y in pixels and z the distance in front of the camera.
  glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
  // The ray from the camera through a screen pixel.
  Ray screenPointToRay(const glm::vec2& screen) const;

  // The enabled camera on an active object tagged "MainCamera", else the first enabled one
  // with the lowest depth; nullptr when there is none.
  static Camera* main();

  static void registerType(ComponentRegistry& registry);
  // The enabled Cameras on active objects, in the scene's order (see EnabledList.hpp).
  static const std::vector<Camera*>& enabledInScene();
  ~Camera() override;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
