#include "engine/core/Prefab.hpp"

#include <cmath>
#include <set>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {

// ---- node lookup -----------------------------------------------------------------------------

const std::vector<PrefabNode>& PrefabNode::effectiveChildren() const {
  return nested ? nested->root().children : children;
}

const std::vector<PrefabNode::ComponentEntry>& PrefabNode::effectiveComponents() const {
  return nested ? nested->root().components : components;
}

const PrefabNode* PrefabNode::find(const std::string& path) const {
  const PrefabNode* node = this;
  std::string_view rest(path);
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const PrefabNode* next = nullptr;
    for (const auto& c : node->effectiveChildren()) {
      if (c.name == part) {
        next = &c;
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
  }
  return node;
}

// ---- parsing and checking ------------------------------------------------------------------------

namespace {

struct Fault {
  std::string where;
  std::string what;
};

bool readTransformVec(const Json& j, const char* key, glm::vec3& out, const std::string& where, Fault& fault) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!readVec(*it, out)) {
    fault = {where, std::string("\"") + key + "\" must be an array of three numbers"};
    return false;
  }
  return true;
}

bool parseNode(const Json& j, const std::string& where, const std::string& defaultName, PrefabNode& node, Fault& fault) {
  if (!j.is_object()) {
    fault = {where, "an object must be a JSON object"};
    return false;
  }
  static const std::set<std::string> keys = {"name",  "tag",        "active",   "position", "rotation",
                                             "scale", "components", "children", "prefab"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!keys.count(it.key())) {
      fault = {where, "unknown key \"" + it.key() + "\""};
      return false;
    }
  }
  node.name = defaultName;
  if (auto it = j.find("name"); it != j.end()) {
    if (!it->is_string()) return fault = {where, "\"name\" must be a text"}, false;
    node.name = it->get<std::string>();
  }
  if (auto it = j.find("tag"); it != j.end()) {
    if (!it->is_string()) return fault = {where, "\"tag\" must be a text"}, false;
    node.tag = it->get<std::string>();
  }
  if (auto it = j.find("active"); it != j.end()) {
    if (!it->is_boolean()) return fault = {where, "\"active\" must be true or false"}, false;
    node.active = it->get<bool>();
  }
  if (!readTransformVec(j, "position", node.position, where, fault)) return false;
  if (!readTransformVec(j, "rotation", node.rotation, where, fault)) return false;
  if (!readTransformVec(j, "scale", node.scale, where, fault)) return false;

  if (auto it = j.find("prefab"); it != j.end()) {
    if (!it->is_string()) return fault = {where, "\"prefab\" must be a template path"}, false;
    if (j.contains("components") || j.contains("children"))
      return fault = {where, "an instance of another template cannot add components or children"}, false;
    node.nestedPath = it->get<std::string>();
    if (!Resources::isSafePath(node.nestedPath))
      return fault = {where, "unsafe template path \"" + node.nestedPath + "\""}, false;
    node.nested = Resources::load(node.nestedPath);
    if (!node.nested) return fault = {where, "nested template \"" + node.nestedPath + "\" does not load"}, false;
    if (!j.contains("name")) node.name = node.nested->root().name;
    if (!j.contains("tag")) node.tag = node.nested->root().tag;
    return true;
  }

  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) return fault = {where, "\"components\" must be an array"}, false;
    for (std::size_t i = 0; i < it->size(); ++i) {
      const Json& c = (*it)[i];
      const std::string cw = where + "/components/" + std::to_string(i);
      if (!c.is_object()) return fault = {cw, "a component must be a JSON object"}, false;
      auto t = c.find("type");
      if (t == c.end() || !t->is_string()) return fault = {cw, "a component needs a \"type\""}, false;
      PrefabNode::ComponentEntry entry;
      entry.type = t->get<std::string>();
      entry.fields = c;
      entry.fields.erase("type");
      node.components.push_back(std::move(entry));
    }
  }
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) return fault = {where, "\"children\" must be an array"}, false;
    for (std::size_t i = 0; i < it->size(); ++i) {
      PrefabNode child;
      if (!parseNode((*it)[i], where + "/children/" + std::to_string(i), "GameObject", child, fault)) return false;
      node.children.push_back(std::move(child));
    }
  }
  return true;
}

class CheckContext final : public FieldCheckContext {
 public:
  explicit CheckContext(const PrefabNode& root) : root_(root) {}
  bool objectExists(const std::string& path) const override { return root_.find(path) != nullptr; }
  bool objectHasComponent(const std::string& path, const std::type_index& type) const override {
    const PrefabNode* node = root_.find(path);
    if (!node) return false;
    const ComponentType* wanted = ComponentRegistry::get().find(type);
    for (const auto& c : node->effectiveComponents()) {
      if (!wanted) return true;  // a base type: any component may be it
      if (c.type == wanted->name) return true;
    }
    return false;
  }
  bool resourceExists(const std::string& path, const char* extension) const override {
    return Resources::resolve(path, extension).has_value();
  }

 private:
  const PrefabNode& root_;
};

bool checkNode(const PrefabNode& node, const std::string& where, const CheckContext& ctx, Fault& fault) {
  if (node.nested) return true;  // checked when it was loaded, against its own root
  const auto& registry = ComponentRegistry::get();
  for (std::size_t i = 0; i < node.components.size(); ++i) {
    const auto& entry = node.components[i];
    const std::string cw = where + "/components/" + std::to_string(i);
    const ComponentType* type = registry.find(entry.type);
    if (!type) return fault = {cw, "unknown component \"" + entry.type + "\""}, false;
    for (auto it = entry.fields.begin(); it != entry.fields.end(); ++it) {
      const FieldInfo* f = type->field(it.key());
      if (!f) return fault = {cw, "unknown field \"" + it.key() + "\" of " + entry.type}, false;
      std::string error;
      if (!f->check(*it, ctx, error)) return fault = {cw + "/" + it.key(), error}, false;
    }
  }
  for (std::size_t i = 0; i < node.children.size(); ++i)
    if (!checkNode(node.children[i], where + "/children/" + std::to_string(i), ctx, fault)) return false;
  return true;
}

std::string stemOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::unique_ptr<Prefab> Prefab::fromJson(const std::string& path, const Json& doc, std::string& error) {
  auto prefab = std::unique_ptr<Prefab>(new Prefab());
  prefab->path_ = path;
  Fault fault;
  if (!parseNode(doc, "", stemOf(path), prefab->root_, fault) ||
      !checkNode(prefab->root_, "", CheckContext(prefab->root_), fault)) {
    error = (fault.where.empty() ? std::string("/") : fault.where) + ": " + fault.what;
    return nullptr;
  }
  if (prefab->root_.nested) {
    error = "/: the root of a template cannot be an instance of another template";
    return nullptr;
  }
  if (false) {
    error = (fault.where.empty() ? std::string("/") : fault.where) + ": " + fault.what;
    return nullptr;
  }
  return prefab;
}

std::unique_ptr<Prefab> Prefab::fromText(const std::string& path, std::string_view text, std::string& error) {
  std::string parseError;
  auto doc = parseJson(text, &parseError);
  if (!doc) {
    error = "does not parse: " + parseError;
    return nullptr;
  }
  return fromJson(path, *doc, error);
}

// ---- instantiation -------------------------------------------------------------------------------

namespace {

struct PendingFields {
  Component* component;
  const PrefabNode::ComponentEntry* entry;
  GameObject* contextRoot;
};

class ReadContext final : public FieldReadContext {
 public:
  explicit ReadContext(GameObject* root) : root_(root) {}
  GameObject* resolveObject(const std::string& path) const override { return root_->find(path); }

 private:
  GameObject* root_;
};

GameObject* build(const PrefabNode& node, Transform* parent, GameObject* contextRoot, std::vector<PendingFields>& pending) {
  GameObject* o = GameObject::create(node.name);
  if (parent) o->transform().setParent(parent, false);
  o->setTag(node.tag);
  o->transform().setLocalPosition(node.position);
  o->transform().setLocalEulerAngles(node.rotation);
  o->transform().setLocalScale(node.scale);
  if (node.nested) {
    // The nested template's own tree, with this node's name, tag, activity and placement.
    const PrefabNode& inner = node.nested->root();
    for (const auto& c : inner.components) {
      if (Component* comp = o->addComponent(c.type)) pending.push_back({comp, &c, o});
    }
    for (const auto& child : inner.children) build(child, &o->transform(), o, pending);
    o->setPrefabSource(node.nestedPath);
  } else {
    GameObject* ctx = contextRoot ? contextRoot : o;
    for (const auto& c : node.components) {
      if (Component* comp = o->addComponent(c.type)) pending.push_back({comp, &c, ctx});
    }
    for (const auto& child : node.children) build(child, &o->transform(), ctx, pending);
  }
  if (!node.active) o->setActive(false);
  return o;
}

}  // namespace

GameObject* Prefab::instantiate(Transform* parent) const {
  auto& scenes = SceneManager::get();
  scenes.suspendLifecycle();
  std::vector<PendingFields> pending;
  GameObject* root = build(root_, parent, nullptr, pending);
  for (const auto& p : pending) {
    const ComponentType* type = ComponentRegistry::get().find(p.entry->type);
    ReadContext ctx(p.contextRoot);
    for (auto it = p.entry->fields.begin(); it != p.entry->fields.end(); ++it) {
      if (const FieldInfo* f = type->field(it.key())) f->read(*p.component, *it, ctx);
    }
  }
  scenes.resumeLifecycle(root);
  return root;
}

// ---- writing back ----------------------------------------------------------------------------------

namespace {

// Float noise (0.30000001) would make every rewrite differ; keep five decimals.
void roundNumbers(Json& j) {
  if (j.is_number_float()) {
    double v = std::round(j.get<double>() * 1e5) / 1e5;
    if (v == 0.0) v = 0.0;  // no "-0"
    if (v == std::floor(v) && std::abs(v) < 1e9)
      j = static_cast<std::int64_t>(v);
    else
      j = v;
  } else if (j.is_array() || j.is_object()) {
    for (auto& e : j) roundNumbers(e);
  }
}

class WriteContext final : public FieldWriteContext {
 public:
  explicit WriteContext(GameObject& root) : root_(root) {}
  std::string pathOf(const GameObject* object) const override {
    std::vector<std::string> names;
    for (const GameObject* o = object; o && o != &root_; o = o->parent()) names.push_back(o->name());
    if (names.empty()) return ".";
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
  }

 private:
  GameObject& root_;
};

Json writeNode(GameObject& o, bool isRoot, const WriteContext& ctx) {
  Json j = Json::object();
  if (!isRoot && !o.prefabSource().empty()) j["prefab"] = o.prefabSource();
  j["name"] = o.name();
  if (!o.tag().empty()) j["tag"] = o.tag();
  if (!o.activeSelf()) j["active"] = false;
  const Transform& t = o.transform();
  if (t.localPosition() != glm::vec3(0.0f)) j["position"] = t.localPosition();
  glm::vec3 euler = t.localEulerAngles();
  for (int i = 0; i < 3; ++i)
    if (euler[i] > 180.0f) euler[i] -= 360.0f;
  if (glm::length(euler) > 1e-4f) j["rotation"] = euler;
  if (t.localScale() != glm::vec3(1.0f)) j["scale"] = t.localScale();
  if (!isRoot && !o.prefabSource().empty()) return j;

  Json comps = Json::array();
  for (const auto& c : o.components()) {
    const ComponentType* type = ComponentRegistry::get().find(std::type_index(typeid(*c)));
    if (!type || c->destroyed()) continue;
    Json cj = Json::object();
    cj["type"] = type->name;
    for (const auto& f : type->fields) cj[f->name()] = f->write(*c, ctx);
    comps.push_back(std::move(cj));
  }
  if (!comps.empty()) j["components"] = std::move(comps);
  Json children = Json::array();
  for (Transform* ch : t.children())
    if (!ch->gameObject().destroyQueued()) children.push_back(writeNode(ch->gameObject(), false, ctx));
  if (!children.empty()) j["children"] = std::move(children);
  return j;
}

}  // namespace

Json Prefab::serialize(GameObject& root) {
  WriteContext ctx(root);
  Json j = writeNode(root, true, ctx);
  roundNumbers(j);
  return j;
}

}  // namespace engine
