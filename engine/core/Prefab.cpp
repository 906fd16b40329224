/*
 * Turns JSON documents into checked object templates, builds live scene objects from them, and
 * writes live objects back as JSON. Loading takes two passes: the parse fills the node tree and a
 * parallel tree of what is known about it, then the check follows references through both. The
 * passes share one fault list, and a template is returned only when that list is empty.
 * Instantiation likewise makes the whole object tree before it reads a component field. Nested
 * templates are loaded through Resources and linked from their node, not copied into its lists.
 */
#include "engine/core/Prefab.hpp"

#include <algorithm>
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
  // The parser leaves an instance node's own lists empty, so a walk that has to see below an
  // instance must use this and effectiveComponents; reading `children` directly shows nothing
  // there.
  return nested ? nested->root().children : children;
}

const std::vector<PrefabNode::ComponentEntry>& PrefabNode::effectiveComponents() const {
  return nested ? nested->root().components : components;
}

const PrefabNode* PrefabNode::find(const std::string& path) const {
  // Walks down one path part at a time. Empty parts and "." are skipped, so "a//b", "./a/b" and
  // "a/b" reach the same node, and an empty path gives the node itself. Among siblings of the same
  // name the first one wins.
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

std::string Prefab::Fault::text() const { return where.empty() ? what : where + ": " + what; }

namespace {

// What the reference checks may take as known of a parsed node. A part that is at fault (a
// name that is no text, a nested template that does not load, a component of unknown type)
// is unknown: a reference into it is neither confirmed nor reported, since the fault that
// lies there is reported already.
struct Shape {
  std::size_t order = 0;  // the node's place in the file, parents before children
  bool nameKnown = true;
  bool componentsKnown = true;
  bool childrenKnown = true;
  std::vector<std::size_t> componentAt;  // the file's index of each entry of node.components
  std::vector<Shape> children;           // one per entry of node.children
};

// A fault with its place in the file, to report them in the order of the file although the
// references are checked only once the whole tree is known.
struct PlacedFault {
  std::size_t node;
  std::size_t component;  // 0 for the node itself, i + 1 for its component i
  Prefab::Fault fault;
};

class FaultList {
 public:
  // The root's empty path is stored as "/", so its faults print with a place, unlike a text that
  // does not parse, whose place stays empty.
  void add(const Shape& shape, std::size_t component, const std::string& where, std::string what) {
    faults_.push_back({shape.order, component, {where.empty() ? std::string("/") : where, std::move(what)}});
  }
  bool empty() const { return faults_.empty(); }
  std::vector<Prefab::Fault> inFileOrder() {
    // The sort must be stable: faults at the same place then keep the order in which they were
    // added, those of the parse before those of the check. The loop below moves the faults out, so
    // the list can be read only once.
    std::stable_sort(faults_.begin(), faults_.end(), [](const PlacedFault& a, const PlacedFault& b) {
      return a.node != b.node ? a.node < b.node : a.component < b.component;
    });
    std::vector<Prefab::Fault> out;
    for (auto& f : faults_) out.push_back(std::move(f.fault));
    return out;
  }

 private:
  std::vector<PlacedFault> faults_;
};

// How deep `value` nests (a plain value 0, [] or {} 1, [[]] 2), found without recursion and
// counted no further than just past `limit`.
int nestingDepth(const Json& value, int limit) {
  // An explicit stack stands in for recursion, so a very deep value cannot exhaust the call stack.
  // With limit 2, [[[[]]]] is popped at depths 0, 1 and 2, which sets `deepest` to 1, 2 and 3; 3
  // is past the limit, so the innermost array is not visited.
  int deepest = 0;
  std::vector<std::pair<const Json*, int>> pending{{&value, 0}};
  while (!pending.empty()) {
    const auto [j, depth] = pending.back();
    pending.pop_back();
    if (!j->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    if (deepest > limit) return deepest;
    for (const auto& e : *j) pending.emplace_back(&e, depth + 1);
  }
  return deepest;
}

// Fills a node and its shape side by side, and mostly carries on after a fault so that one run
// reports many. The two must grow together, because the check pairs node.children[i] with
// shape.children[i].
class Parser {
 public:
  explicit Parser(FaultList& faults) : faults_(faults) {}

  // `where` is the node's JSON path; it grows and shrinks back as the parse goes down and up,
  // instead of being copied at every level.
  void parseNode(const Json& j, std::string& where, const std::string& defaultName, PrefabNode& node, Shape& shape,
                 int depth = 0) {
    shape.order = nextOrder_++;
    node.name = defaultName;
    // The root has depth 0, so a node at depth maxDepth is still read and the level below it is
    // refused. Stopping here also bounds the recursion of checkNode, which descends the same tree.
    if (depth > Prefab::maxDepth) {
      faults_.add(shape, 0, where,
                  "objects nested deeper than " + std::to_string(Prefab::maxDepth) + " levels; the file is refused");
      shape.nameKnown = shape.componentsKnown = shape.childrenKnown = false;
      return;
    }
    if (!j.is_object()) {
      faults_.add(shape, 0, where, "an object must be a JSON object");
      shape.nameKnown = shape.componentsKnown = shape.childrenKnown = false;
      return;
    }
    static const std::set<std::string> keys = {"name",  "tag",        "active",   "position", "rotation",
                                               "scale", "components", "children", "prefab"};
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!keys.count(it.key())) faults_.add(shape, 0, where, "unknown key \"" + it.key() + "\"");
    }
    // Without a "name" the default stays and counts as known. A name of the wrong type keeps the
    // default too, but is marked unknown, so that a path which may have meant this node is not
    // reported as missing.
    if (auto it = j.find("name"); it != j.end()) {
      if (it->is_string()) {
        node.name = it->get<std::string>();
      } else {
        faults_.add(shape, 0, where, "\"name\" must be a text");
        shape.nameKnown = false;
      }
    }
    if (auto it = j.find("tag"); it != j.end()) {
      if (it->is_string())
        node.tag = it->get<std::string>();
      else
        faults_.add(shape, 0, where, "\"tag\" must be a text");
    }
    if (auto it = j.find("active"); it != j.end()) {
      if (it->is_boolean())
        node.active = it->get<bool>();
      else
        faults_.add(shape, 0, where, "\"active\" must be true or false");
    }
    readTransformVec(j, "position", node.position, where, shape);
    readTransformVec(j, "rotation", node.rotation, where, shape);
    readTransformVec(j, "scale", node.scale, where, shape);

    if (auto it = j.find("prefab"); it != j.end()) {
      parseInstance(j, *it, where, node, shape);
      return;
    }
    parseComponents(j, where, node, shape);
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) {
        faults_.add(shape, 0, where, "\"children\" must be an array");
        shape.childrenKnown = false;
        return;
      }
      // `mark` is the length of this node's own path. Each turn cuts `where` back to it, so the
      // string leaves as it came; fromJson relies on this when it hands the same string, empty
      // again, to checkNode.
      const std::size_t mark = where.size();
      for (std::size_t i = 0; i < it->size(); ++i) {
        // Both slots are added first and filled in place. The recursion grows only the lists of
        // the child and of nodes below it, so the references from back() stay valid while it runs.
        node.children.emplace_back();
        shape.children.emplace_back();
        where.append("/children/").append(std::to_string(i));
        parseNode((*it)[i], where, "GameObject", node.children.back(), shape.children.back(), depth + 1);
        where.resize(mark);
      }
    }
  }

 private:
  void readTransformVec(const Json& j, const char* key, glm::vec3& out, const std::string& where, const Shape& shape) {
    auto it = j.find(key);
    if (it != j.end() && !readVec(*it, out))
      faults_.add(shape, 0, where, std::string("\"") + key + "\" must be an array of three numbers");
  }

  // A node that stands for another template: its tree is that template's, known once it loads.
  void parseInstance(const Json& j, const Json& prefab, const std::string& where, PrefabNode& node, Shape& shape) {
    if (where.empty()) faults_.add(shape, 0, where, "the root of a template cannot be an instance of another template");
    if (j.contains("components") || j.contains("children"))
      faults_.add(shape, 0, where, "an instance of another template cannot add components or children");
    auto unknown = [&] {
      shape.componentsKnown = shape.childrenKnown = false;
      if (!j.contains("name")) shape.nameKnown = false;  // it would have been the template's
    };
    if (!prefab.is_string()) {
      faults_.add(shape, 0, where, "\"prefab\" must be a template path");
      return unknown();
    }
    node.nestedPath = prefab.get<std::string>();
    if (!Resources::isSafePath(node.nestedPath)) {
      faults_.add(shape, 0, where, "unsafe template path \"" + node.nestedPath + "\"");
      return unknown();
    }
    const auto& loading = Resources::loading();
    // Tested before load is called, so that a template still being loaded is not asked for again.
    // With loading = [X, A, B] and B nesting A, the chain starts at A and the message shows A > B
    // > A, leaving out X.
    if (std::find(loading.begin(), loading.end(), node.nestedPath) != loading.end()) {
      std::string chain;
      for (auto at = std::find(loading.begin(), loading.end(), node.nestedPath); at != loading.end(); ++at)
        chain += *at + " > ";
      faults_.add(shape, 0, where,
                  "nested template \"" + node.nestedPath + "\" does not load: it would nest itself (" + chain +
                      node.nestedPath + ")");
      return unknown();
    }
    node.nested = Resources::load(node.nestedPath);
    if (!node.nested) {
      faults_.add(shape, 0, where, "nested template \"" + node.nestedPath + "\" does not load");
      return unknown();
    }
    // Only the name and tag fall back to the nested template's root; position, rotation, scale and
    // activity are this node's, even when the file omits them.
    if (!j.contains("name")) node.name = node.nested->root().name;
    if (!j.contains("tag")) node.tag = node.nested->root().tag;
  }

  void parseComponents(const Json& j, const std::string& where, PrefabNode& node, Shape& shape) {
    auto it = j.find("components");
    if (it == j.end()) return;
    if (!it->is_array()) {
      faults_.add(shape, 0, where, "\"components\" must be an array");
      shape.componentsKnown = false;
      return;
    }
    const auto& registry = ComponentRegistry::get();
    for (std::size_t i = 0; i < it->size(); ++i) {
      const Json& c = (*it)[i];
      const std::string cw = where + "/components/" + std::to_string(i);
      if (!c.is_object()) {
        faults_.add(shape, i + 1, cw, "a component must be a JSON object");
        shape.componentsKnown = false;
        continue;
      }
      auto t = c.find("type");
      if (t == c.end() || !t->is_string()) {
        faults_.add(shape, i + 1, cw, "a component needs a \"type\"");
        shape.componentsKnown = false;
        continue;
      }
      PrefabNode::ComponentEntry entry;
      entry.type = t->get<std::string>();
      if (!registry.find(entry.type)) {
        // Its fields cannot be judged, and it may be the misspelt target of a reference.
        faults_.add(shape, i + 1, cw, "unknown component \"" + entry.type + "\"");
        shape.componentsKnown = false;
        continue;
      }
      // Measured before the copy below, since copying a JSON tree recurses through its levels. The
      // component object itself counts as level 1.
      if (nestingDepth(c, Prefab::maxComponentDepth) > Prefab::maxComponentDepth) {
        faults_.add(shape, i + 1, cw,
                    "a component nested deeper than " + std::to_string(Prefab::maxComponentDepth) + " levels");
        shape.componentsKnown = false;
        continue;
      }
      entry.fields = c;
      entry.fields.erase("type");
      node.components.push_back(std::move(entry));
      // Faulty entries are not stored, so list index and file index can drift apart. With a bad
      // entry 0 and a good entry 1, components[0] gets componentAt[0] = 1: its path then says
      // /components/1 and its faults sort under 2.
      shape.componentAt.push_back(i);
    }
  }

  FaultList& faults_;
  std::size_t nextOrder_ = 0;
};

// Answers the field checks leniently: what cannot be decided counts as present, so a field is not
// blamed for a fault that lies elsewhere. It keeps references to the root node and its shape,
// which must outlive it.
class CheckContext final : public FieldCheckContext {
 public:
  CheckContext(const PrefabNode& root, const Shape& shape) : root_(root), shape_(shape) {}
  bool objectExists(const std::string& path) const override { return lookup(path).result != Result::Missing; }
  bool objectHasComponent(const std::string& path, const std::type_index& type) const override {
    const Lookup found = lookup(path);
    if (found.result != Result::Found) return found.result == Result::Unknown;
    if (found.shape && !found.shape->componentsKnown) return true;
    const ComponentType* wanted = ComponentRegistry::get().find(type);
    for (const auto& c : found.node->effectiveComponents()) {
      // A type without a registry entry has no name to compare, so the first component satisfies
      // it. An object with no components still gives false, as the loop body does not run.
      if (!wanted) return true;  // a base type: any component may be it
      if (c.type == wanted->name) return true;
    }
    return false;
  }
  bool resourceExists(const std::string& path, const char* extension) const override {
    return Resources::resolve(path, extension).has_value();
  }

 private:
  enum class Result { Found, Missing, Unknown };
  struct Lookup {
    Result result;
    const PrefabNode* node = nullptr;
    const Shape* shape = nullptr;  // none inside a nested template: all of it is known
  };

  // PrefabNode::find, telling apart "no such object" from "a part at fault may hold it".
  Lookup lookup(const std::string& path) const {
    const PrefabNode* node = &root_;
    const Shape* shape = &shape_;
    std::string_view rest(path);
    while (!rest.empty()) {
      const auto slash = rest.find('/');
      const std::string_view part = rest.substr(0, slash);
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
      if (part.empty() || part == ".") continue;
      if (shape && !shape->childrenKnown) return {Result::Unknown};
      // The children of a nested template have no shape of this file.
      const bool own = shape && !node->nested;
      const auto& children = node->effectiveChildren();
      const PrefabNode* next = nullptr;
      const Shape* nextShape = nullptr;
      bool someNameUnknown = false;
      for (std::size_t i = 0; i < children.size(); ++i) {
        // Below a nested template the shape is null and stays null for deeper parts, because `own`
        // needs a shape to start from.
        const Shape* s = own ? &shape->children[i] : nullptr;
        // A child of unknown name is passed over, so a later sibling that matches is still found.
        // Only when none matches does it turn the result from Missing into Unknown.
        if (s && !s->nameKnown) {
          someNameUnknown = true;
          continue;
        }
        if (children[i].name == part) {
          next = &children[i];
          nextShape = s;
          break;
        }
      }
      if (!next) return {someNameUnknown ? Result::Unknown : Result::Missing};
      node = next;
      shape = nextShape;
    }
    return {Result::Found, node, shape};
  }

  const PrefabNode& root_;
  const Shape& shape_;
};

void checkNode(const PrefabNode& node, const Shape& shape, std::string& where, const CheckContext& ctx,
               FaultList& faults) {
  if (node.nested) return;  // checked when it was loaded, against its own root
  const auto& registry = ComponentRegistry::get();
  for (std::size_t i = 0; i < node.components.size(); ++i) {
    const auto& entry = node.components[i];
    const std::size_t at = shape.componentAt[i];
    const std::string cw = where + "/components/" + std::to_string(at);
    const ComponentType* type = registry.find(entry.type);
    if (!type) continue;  // reported when it was parsed
    for (auto it = entry.fields.begin(); it != entry.fields.end(); ++it) {
      const FieldInfo* f = type->field(it.key());
      if (!f) {
        faults.add(shape, at + 1, cw, "unknown field \"" + it.key() + "\" of " + entry.type);
        continue;
      }
      std::vector<FieldFault> fieldFaults;
      f->check(*it, ctx, fieldFaults);
      for (auto& ff : fieldFaults) faults.add(shape, at + 1, cw + "/" + it.key() + ff.at, std::move(ff.what));
    }
  }
  const std::size_t mark = where.size();
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    where.append("/children/").append(std::to_string(i));
    checkNode(node.children[i], shape.children[i], where, ctx, faults);
    where.resize(mark);
  }
}

// Gives the last part of the path, "3" for "Walls/5x6/3", and keeps an extension if there is one.
// A template's root gets this name when the file sets none.
std::string stemOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joinLines(const std::vector<Prefab::Fault>& faults) {
  std::string text;
  for (const auto& f : faults) text += (text.empty() ? "" : "\n") + f.text();
  return text;
}

}  // namespace

std::unique_ptr<Prefab> Prefab::fromJson(const std::string& path, const Json& doc, std::vector<Fault>& faults) {
  auto prefab = std::unique_ptr<Prefab>(new Prefab());
  prefab->path_ = path;
  FaultList found;
  Shape shape;
  std::string where;
  Parser(found).parseNode(doc, where, stemOf(path), prefab->root_, shape);
  // The check needs the finished tree, since a reference may name an object that comes later in
  // the file. It also runs after a faulty parse, where the shape keeps it from reporting
  // references into the parts at fault.
  checkNode(prefab->root_, shape, where, CheckContext(prefab->root_, shape), found);
  if (!found.empty()) {
    for (auto& f : found.inFileOrder()) faults.push_back(std::move(f));
    return nullptr;
  }
  return prefab;
}

std::unique_ptr<Prefab> Prefab::fromText(const std::string& path, std::string_view text, std::vector<Fault>& faults) {
  std::string parseError;
  auto doc = parseJson(text, &parseError);
  if (!doc) {
    faults.push_back({"", "does not parse: " + parseError});
    return nullptr;
  }
  return fromJson(path, *doc, faults);
}

std::unique_ptr<Prefab> Prefab::fromJson(const std::string& path, const Json& doc, std::string& error) {
  std::vector<Fault> faults;
  auto prefab = fromJson(path, doc, faults);
  // `error` is overwritten whatever the outcome, and is empty on success.
  error = joinLines(faults);
  return prefab;
}

std::unique_ptr<Prefab> Prefab::fromText(const std::string& path, std::string_view text, std::string& error) {
  std::vector<Fault> faults;
  auto prefab = fromText(path, text, faults);
  error = joinLines(faults);
  return prefab;
}

// ---- instantiation -------------------------------------------------------------------------------

namespace {

// A component that still waits for its fields. `entry` points into the template's nodes, so the
// template must stay alive until the fields are read; `contextRoot` is the object from which the
// component's reference paths start.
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

GameObject* build(const PrefabNode& node, Transform* parent, GameObject* contextRoot,
                  std::vector<PendingFields>& pending) {
  GameObject* o = GameObject::create(node.name);
  if (parent) o->transform().setParent(parent, false);
  o->setTag(node.tag);
  // Placement follows setParent, so these values are local to the new parent and replace whatever
  // the change of parent left in the transform.
  o->transform().setLocalPosition(node.position);
  o->transform().setLocalEulerAngles(node.rotation);
  o->transform().setLocalScale(node.scale);
  if (node.nested) {
    // The nested template's own tree, with this node's name, tag, activity and placement.
    const PrefabNode& inner = node.nested->root();
    // These components get `o` as their context, not the outer root, so paths written in the
    // nested template resolve inside its own tree. The inner root's direct lists are enough here:
    // a template whose root is itself an instance is refused when it loads.
    for (const auto& c : inner.components) {
      if (Component* comp = o->addComponent(c.type)) pending.push_back({comp, &c, o});
    }
    for (const auto& child : inner.children) build(child, &o->transform(), o, pending);
    o->setPrefabSource(node.nestedPath);
  } else {
    // Only the top call passes no context; its object then becomes the context for the nodes
    // below, until a nested template starts its own.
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
  // The suspension must span both the building and the reading of fields. addComponent otherwise
  // runs awake and onEnable at once on an active object, when its fields still hold their
  // defaults.
  scenes.suspendLifecycle();
  std::vector<PendingFields> pending;
  GameObject* root = build(root_, parent, nullptr, pending);
  // Fields are read only when the whole tree stands, so a reference to an object built later
  // resolves as well as one to an earlier object. Fields the template does not mention keep the
  // component's own values.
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
    // For 0.30000001 the scaled value 30000.001 rounds to 30000 and gives 0.3. A result that is
    // whole and below 1e9 in size is stored as an integer, so 2.000001 is written as 2; the float
    // and vector readers accept either kind of number.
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
    // Names are gathered from the object upwards and joined in reverse: for B under A under the
    // root, `names` is [B, A] and the path is "A/B". The root itself gives ".", which
    // PrefabNode::find skips.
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
  // A nested instance is written as a link with its name, tag, activity and placement, and returns
  // before its components and children. The root is written in full even if it came from a
  // template, because the parser refuses an instance as root.
  if (!isRoot && !o.prefabSource().empty()) j["prefab"] = o.prefabSource();
  j["name"] = o.name();
  if (!o.tag().empty()) j["tag"] = o.tag();
  if (!o.activeSelf()) j["active"] = false;
  const Transform& t = o.transform();
  if (t.localPosition() != glm::vec3(0.0f)) j["position"] = t.localPosition();
  // Angles above 180 are written as their negative equal, 350 as -10. An angle just under 360
  // thereby comes close to zero, and the length test below can drop it as no rotation.
  glm::vec3 euler = t.localEulerAngles();
  for (int i = 0; i < 3; ++i)
    if (euler[i] > 180.0f) euler[i] -= 360.0f;
  if (glm::length(euler) > 1e-4f) j["rotation"] = euler;
  if (t.localScale() != glm::vec3(1.0f)) j["scale"] = t.localScale();
  if (!isRoot && !o.prefabSource().empty()) return j;

  Json comps = Json::array();
  for (const auto& c : o.components()) {
    const Component& component = *c;
    // typeid on a reference gives the object's dynamic type, so the registry is asked for the
    // actual component class and not for Component. A component whose class is not registered is
    // left out of the result.
    const ComponentType* type = ComponentRegistry::get().find(std::type_index(typeid(component)));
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
  // Rounding runs last, over the finished tree, so that it covers the component fields as well as
  // the transforms.
  roundNumbers(j);
  return j;
}

}  // namespace engine
