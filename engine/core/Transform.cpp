#include "engine/core/Transform.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {
namespace {
float wrapDegrees(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Values a hair below 360 come from rounding; show them as 0.
  if (r >= 359.9995f) r = 0.0f;
  return r;
}
}  // namespace

glm::quat eulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;  // z first, then x, then y
}

glm::vec3 quatToEuler(const glm::quat& q) {
  // R = Ry * Rx * Rz: m[1][2] = -sin x, m[0][2] = sin y cos x, m[2][2] = cos y cos x,
  // m[1][0] = cos x sin z, m[1][1] = cos x cos z (row, column).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
  const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Gimbal lock: only y - z (or y + z) is defined; put it all in y.
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = eulerToQuat(degrees); }

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  m = glm::scale(m, localScale_);
  return m;
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 m = localMatrix();
  for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::setPosition(const glm::vec3& world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  localPosition_ = glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::quat Transform::rotation() const {
  glm::quat q = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return glm::normalize(q);
}

void Transform::setRotation(const glm::quat& world) {
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
}

glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }

glm::vec3 Transform::lossyScale() const {
  // The world matrix's columns are the object's axes scaled by its world scale; their
  // signed lengths along the world rotation's axes give that scale.
  const glm::mat3 m(localToWorldMatrix());
  const glm::mat3 r = glm::mat3_cast(rotation());
  return {glm::dot(r[0], m[0]), glm::dot(r[1], m[1]), glm::dot(r[2], m[2])};
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  const glm::vec3 f = glm::normalize(dir);
  glm::vec3 up = worldUp;
  if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  // Columns of the rotation: right, up, forward (left-handed: right = up x forward).
  const glm::vec3 r = glm::normalize(glm::cross(up, f));
  const glm::vec3 u = glm::cross(f, r);
  setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::rotate(const glm::vec3& degrees) {
  localRotation_ = glm::normalize(localRotation_ * eulerToQuat(degrees));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

void Transform::detachFromParent() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
  glm::mat4 world(1.0f);
  glm::quat worldRot(1, 0, 0, 0);
  if (keepWorld) {
    world = localToWorldMatrix();
    worldRot = rotation();
  }
  detachFromParent();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(this);
  }
  if (keepWorld) {
    const glm::mat4 parentInv = parent_ ? parent_->worldToLocalMatrix() : glm::mat4(1.0f);
    const glm::quat parentRot = parent_ ? parent_->rotation() : glm::quat(1, 0, 0, 0);
    const glm::mat4 local = parentInv * world;
    localPosition_ = glm::vec3(local[3]);
    localRotation_ = glm::normalize(glm::inverse(parentRot) * worldRot);
    // local = T * R * S: column i of the 3x3 part is R's axis i times scale i.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const glm::mat3 l(local);
    localScale_ = {glm::dot(r[0], l[0]), glm::dot(r[1], l[1]), glm::dot(r[2], l[2])};
  }
  owner_.refreshActivity(parent_ ? parent_->owner_.activeInHierarchy() : true);
}

Transform* Transform::find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const Transform* next = nullptr;
    for (const Transform* c : t->children_) {
      if (!c->owner_.destroyQueued() && c->owner_.name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    t = next;
  }
  return const_cast<Transform*>(t);
}

}  // namespace engine
