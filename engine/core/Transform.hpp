#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
// Coordinates are left-handed: x right, y up, z forward. Euler angles are degrees applied
// z first, then x, then y, about the parent's axes (R = Ry * Rx * Rz); a positive angle about
// y turns clockwise seen from above. Matrices are computed on demand from the parent chain.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Local values.
  const glm::vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
  const glm::quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalScale(const glm::vec3& s) { localScale_ = s; }
  // Euler angles in degrees, each in [0, 360).
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  // World values.
  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 position() const;
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void setRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;
  // The world scale as seen along the object's own axes (exact for axis-aligned chains).
  glm::vec3 lossyScale() const;
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

  // Turns the object so that its +z axis points at `target` (world), with `worldUp` as up.
  void lookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  // Adds a rotation of `degrees` (Euler, z-x-y) in the object's own frame.
  void rotate(const glm::vec3& degrees);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Transform* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  Transform* root();
  bool isChildOf(const Transform& ancestor) const;
  // Moves the object under `parent` (nullptr: to the scene root). With keepWorld, the world
  // position, rotation and scale stay as they were and the local values are re-expressed in
  // the new parent's frame (exact for the axis-aligned rotations the house uses under a
  // non-uniform scale). Effective activity follows the new parent.
  void setParent(Transform* parent, bool keepWorld = true);
  // A direct child by name, or a path of names separated by '/' ("Board/Tiles").
  Transform* find(std::string_view path) const;

 private:
  friend class GameObject;
  friend class SceneManager;
  void detachFromParent();

  GameObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

// Euler helpers shared with the tween library: degrees, z-x-y order.
glm::quat eulerToQuat(const glm::vec3& degrees);
glm::vec3 quatToEuler(const glm::quat& q);  // each component in [0, 360)

}  // namespace engine
