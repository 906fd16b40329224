#pragma once
// A template of an object tree, loaded from a JSON file under assets/:
//
//   {
//     "name": "Wall", "tag": "", "active": true,
//     "position": [0, 0, 0], "rotation": [-90, 0, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "WallController", "board": "Board" } ],
//     "children": [ { ...an object... },
//                   { "prefab": "Fixtures/Window_2x2", "name": "Window", "position": [1, 0, 2] } ]
//   }
//
// Every key is optional ("name" defaults to the file's name). A child with "prefab" is an
// instance of another template; it may set name, tag, active and its transform. Rotations are
// Euler angles in degrees. A file is checked completely when it is loaded: syntax, component
// types, field names and values, object paths and resource paths. Every fault is reported,
// in the order of the file, and a file with any fault gives no template. A part that is at
// fault is not judged further: a reference into a child whose nested template does not load
// is not reported as dangling as well.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.hpp"

namespace engine {

class GameObject;
class Transform;
class Prefab;

class PrefabNode {
 public:
  std::string name;
  std::string tag;
  bool active = true;
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // Euler degrees
  glm::vec3 scale{1.0f};
  struct ComponentEntry {
    std::string type;
    Json fields;  // the entry's object without "type"
  };
  std::vector<ComponentEntry> components;
  std::vector<PrefabNode> children;
  // For an instance of another template: that template (its root replaces this node's
  // components and children; name, tag, active and transform come from this node).
  const Prefab* nested = nullptr;
  std::string nestedPath;

  // A descendant by '/'-separated path of names ("." or "" is this node); nested templates
  // are searched through.
  const PrefabNode* find(const std::string& path) const;
  const std::vector<PrefabNode>& effectiveChildren() const;
  const std::vector<ComponentEntry>& effectiveComponents() const;
};

class Prefab {
 public:
  // One fault of a file. `where` is a JSON path ("/" is the root object); a text that does
  // not parse has one fault with no path, since nothing after its syntax error is read.
  struct Fault {
    std::string where;
    std::string what;
    // "<where>: <what>" ("/children/2/components/0: unknown field \"sizex\" of BoardView"),
    // or the bare `what` when there is no path.
    std::string text() const;
  };

  // How deep objects may nest in one file (the root is level 0). A deeper file is refused with
  // one fault, before anything below that level is read.
  static constexpr int maxDepth = 64;
  // How deep a component's object may nest ({"type": "X", "material": {"color": [1, 1, 1]}}
  // nests three). A deeper component is refused with one fault: a template keeps a copy of
  // every component's fields, and copying a value nested thousands deep overruns the stack.
  static constexpr int maxComponentDepth = 32;

  const std::string& path() const { return path_; }
  const PrefabNode& root() const { return root_; }

  // Parses and checks a prefab document; on failure returns nullptr and appends every fault
  // to `faults`, in the order of the document. Nested templates are loaded through
  // Resources::load, which logs their own faults under their own file.
  static std::unique_ptr<Prefab> fromJson(const std::string& path, const Json& doc, std::vector<Fault>& faults);
  static std::unique_ptr<Prefab> fromText(const std::string& path, std::string_view text, std::vector<Fault>& faults);
  // The same, with the faults as one text: each fault's text, one per line.
  static std::unique_ptr<Prefab> fromJson(const std::string& path, const Json& doc, std::string& error);
  static std::unique_ptr<Prefab> fromText(const std::string& path, std::string_view text, std::string& error);

  // Builds an instance (see instantiate in GameObject.hpp).
  GameObject* instantiate(Transform* parent = nullptr) const;

  // Writes an object tree back as a prefab document (for the layout tools). Objects that
  // came from a nested template are written as references to it.
  static Json serialize(GameObject& root);

 private:
  std::string path_;
  PrefabNode root_;
};

}  // namespace engine
