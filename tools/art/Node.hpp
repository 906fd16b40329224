#pragma once
// A small builder for prefab documents, so the art reads as a tree of named parts:
//
//   Node("Window").at({1, 0, 1}).child(Node("Frame").box({1.8f, 0.12f, 1.8f}, Palette::frame))
//
// `toJson` gives the document in the prefab format of engine/core/Prefab.hpp.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.hpp"

namespace art {

struct Look {
  explicit Look(glm::vec4 c = glm::vec4(1.0f)) : color(c) {}

  glm::vec4 color;
  std::string texture;
  std::optional<glm::vec2> textureOffset;
  std::optional<glm::vec2> textureScale;
  bool transparent = false;
  bool lit = true;

  engine::Json toJson() const;
};

class Node {
 public:
  explicit Node(std::string name) : name_(std::move(name)) {}
  // An instance of another template ({"prefab": path}).
  static Node instance(std::string name, std::string prefabPath);

  Node& at(glm::vec3 position);
  Node& rotated(glm::vec3 eulerDegrees);
  Node& scaled(glm::vec3 scale);
  Node& tagged(std::string tag);
  Node& inactive();
  Node& component(engine::Json component);
  Node& child(Node node);
  // A MeshRenderer with this mesh and look.
  Node& renderer(std::string mesh, const Look& look);
  // The common case: a child part that is one mesh, centred at `position`, of `size`.
  Node& part(std::string name, std::string mesh, glm::vec3 position, glm::vec3 size, const Look& look,
             glm::vec3 rotation = glm::vec3(0.0f));

  const std::string& name() const { return name_; }
  engine::Json toJson() const;

 private:
  std::string name_;
  std::string prefab_;
  std::string tag_;
  bool active_ = true;
  std::optional<glm::vec3> position_, rotation_, scale_;
  std::vector<engine::Json> components_;
  std::vector<Node> children_;
};

}  // namespace art
