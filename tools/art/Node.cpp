/*
 * Gathers a part's settings through setters that return the node they were called on, then turns
 * the tree into JSON by recursing through the children. Optional keys are left out unless set, so
 * an untouched node yields just its name. A child is taken by value and moved into its parent, so
 * it has to be finished before it is handed over.
 */
#include "Node.hpp"

namespace art {

engine::Json Look::toJson() const {
  engine::Json m = engine::Json::object();
  // The colour is written even when it is plain white; an offset or scale counts as set even when
  // it is zero.
  m["color"] = color;
  if (!texture.empty()) m["texture"] = texture;
  if (textureOffset) m["textureOffset"] = *textureOffset;
  if (textureScale) m["textureScale"] = *textureScale;
  if (transparent) m["transparent"] = true;
  if (!lit) m["lit"] = false;
  return m;
}

Node Node::instance(std::string name, std::string prefabPath) {
  Node n(std::move(name));
  n.prefab_ = std::move(prefabPath);
  return n;
}

Node& Node::at(glm::vec3 position) {
  position_ = position;
  return *this;
}
Node& Node::rotated(glm::vec3 eulerDegrees) {
  rotation_ = eulerDegrees;
  return *this;
}
Node& Node::scaled(glm::vec3 scale) {
  scale_ = scale;
  return *this;
}
Node& Node::tagged(std::string tag) {
  tag_ = std::move(tag);
  return *this;
}
Node& Node::inactive() {
  active_ = false;
  return *this;
}
Node& Node::component(engine::Json component) {
  components_.push_back(std::move(component));
  return *this;
}
Node& Node::child(Node node) {
  children_.push_back(std::move(node));
  return *this;
}

Node& Node::renderer(std::string mesh, const Look& look) {
  return component({{"type", "MeshRenderer"}, {"mesh", std::move(mesh)}, {"material", look.toJson()}});
}

// Returns this node, not the new part, so calls chained after it go on changing the parent.
Node& Node::part(std::string name, std::string mesh, glm::vec3 position, glm::vec3 size, const Look& look,
                 glm::vec3 rotation) {
  Node p(std::move(name));
  p.at(position).scaled(size).renderer(std::move(mesh), look);
  // A zero rotation stays unset, which keeps the "rotation" key out of the document.
  if (rotation != glm::vec3(0.0f)) p.rotated(rotation);
  return child(std::move(p));
}

engine::Json Node::toJson() const {
  engine::Json j = engine::Json::object();
  if (!prefab_.empty()) j["prefab"] = prefab_;
  j["name"] = name_;
  if (!tag_.empty()) j["tag"] = tag_;
  if (!active_) j["active"] = false;
  if (position_) j["position"] = *position_;
  if (rotation_) j["rotation"] = *rotation_;
  if (scale_) j["scale"] = *scale_;
  if (!components_.empty()) j["components"] = components_;
  if (!children_.empty()) {
    engine::Json c = engine::Json::array();
    for (const auto& n : children_) c.push_back(n.toJson());
    j["children"] = std::move(c);
  }
  return j;
}

}  // namespace art
