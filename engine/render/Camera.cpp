/*
 * Turns a camera's transform and lens fields into view and projection matrices, and converts
 * between world space and screen pixels with them. Both directions build the same projection *
 * view product from the current screen size, so picking and drawing agree as long as drawing uses
 * that aspect too. Enabling and disabling keep a shared list of cameras up to date, while the main
 * camera is searched for in the scene on each call.
 */
#include "engine/render/Camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/EnabledList.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"

namespace engine {

const std::vector<Camera*>& Camera::enabledInScene() { return EnabledList<Camera>::instance().items(); }

// The list holds raw pointers, so this entry has to go before the object's memory does.
Camera::~Camera() { EnabledList<Camera>::instance().remove(this); }

void Camera::onEnable() { EnabledList<Camera>::instance().add(this); }

void Camera::onDisable() { EnabledList<Camera>::instance().remove(this); }

glm::mat4 Camera::viewMatrix() const {
  // Rigid part only: a scaled camera object does not distort the picture.
  const Transform& t = transform();
  const glm::mat4 camToWorld = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // The flip is applied after the inverse: a point 5 units ahead has z = 5 in camera space and -5
  // in GL eye space.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(camToWorld);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  const float fov = glm::clamp(fieldOfView, 0.01f, 179.0f);
  const float n = std::max(nearClip, 1e-4f);
  // Keeps the depth range from being empty or reversed, which would break the projection's
  // division by far - near: near 0.3 with far 0.1 gives far 0.3003.
  const float f = std::max(farClip, n * 1.001f);
  glm::mat4 p = glm::perspective(glm::radians(fov), aspect > 0.0f ? aspect : 1.0f, n, f);
  // clip.w is -z in eye space: adding shift * w to clip x and y moves every point by the
  // shift after the divide.
  p[2][0] -= lensShift.x;
  p[2][1] -= lensShift.y;
  return p;
}

float Camera::screenAspect() {
  return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 clip = projectionMatrix(screenAspect()) * viewMatrix() * glm::vec4(world, 1.0f);
  const float distance = glm::dot(world - transform().position(), transform().forward());
  // On the plane through the camera the divide has no usable result. Points behind it do get
  // pixels, mirrored by the negative w, so callers must check that the returned z is positive.
  if (std::abs(clip.w) < 1e-12f) return {0.0f, 0.0f, distance};
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::width()),
          (ndc.y * 0.5f + 0.5f) * static_cast<float>(Screen::height()), distance};
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
  // On a screen 800 wide, x = 600 becomes 0.5.
  const glm::vec2 ndc{screen.x / static_cast<float>(std::max(Screen::width(), 1)) * 2.0f - 1.0f,
                      screen.y / static_cast<float>(std::max(Screen::height(), 1)) * 2.0f - 1.0f};
  const glm::mat4 inverse = glm::inverse(projectionMatrix(screenAspect()) * viewMatrix());
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  // The ray starts on the near plane, not at the camera's position.
  return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
  const Ray ray = screenPointToRay(glm::vec2(screen));
  // z is measured along the camera's forward axis, not along the ray.
  const float along = glm::dot(ray.direction, transform().forward());
  const glm::vec3 origin = transform().position();
  // With z = 10 and along = 0.8 the point lies 12.5 units down the ray.
  return origin + ray.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

Camera* Camera::main() {
  Camera* best = nullptr;
  for (const auto& o : SceneManager::get().objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (Camera* c : o->getComponents<Camera>()) {
      if (!c->enabled()) continue;
      if (o->compareTag("MainCamera")) return c;
      // The strict comparison keeps the earlier camera when depths are equal.
      if (!best || c->depth < best->depth) best = c;
    }
  }
  return best;
}

void Camera::registerType(ComponentRegistry& registry) {
  registry.add<Camera>("Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("clearColor", &Camera::clearColor)
      .field("skyGradient", &Camera::skyGradient)
      .field("skyTop", &Camera::skyTop)
      .field("skyBottom", &Camera::skyBottom)
      .field("depth", &Camera::depth)
      .field("lensShift", &Camera::lensShift);
}

}  // namespace engine
