#pragma once
// A scene object: a name, a tag, an active flag, a transform, components and children.
// Objects are owned by the SceneManager; hold a Ref<GameObject> to keep a safe reference.
// Destruction is deferred to the end of the frame: until then the object stays valid.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Prefab;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  // Creates a new, active object at the root of the active scene.
  static GameObject* create(std::string name = "GameObject");

  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Changes the object's own flag; components below get onEnable/onDisable for every change
  // of their effective activity.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const;

  // Adds a component. On an active object it gets awake and onEnable at once.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  // Adds a component of a registered type by name; nullptr (and a log line) when unknown.
  Component* addComponent(const std::string& typeName);

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // Searches this object and then its descendants, depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (auto* t = ch->gameObject().template getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Child lookup by name or by a '/'-separated path.
  GameObject* find(std::string_view path) const;

  bool destroyed() const { return destroyed_; }
  // Grows with every object made: the scene keeps its objects in this order.
  std::uint64_t serial() const { return serial_; }
  bool destroyQueued() const { return destroyQueued_; }
  bool persistent() const;

  // For nested prefab instances: the resource path of the prefab this object was made from.
  const std::string& prefabSource() const { return prefabSource_; }
  void setPrefabSource(std::string path) { prefabSource_ = std::move(path); }

  std::shared_ptr<GameObject> sharedFromThis() { return shared_from_this(); }

 private:
  friend class SceneManager;
  friend class Transform;
  struct Key {};

 public:
  GameObject(Key, std::string name);

 private:
  void attach(std::shared_ptr<Component> c);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (Transform* ch : transform_.children()) ch->gameObject().template collectInChildren<T>(out, includeInactive);
  }
  void refreshActivity(bool parentActive);

  std::uint64_t serial_;
  std::string name_;
  std::string tag_;
  std::string prefabSource_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  bool persistentRoot_ = false;
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
};

// Marks an object (and everything below it) or a component for destruction at the end of
// the frame. Destroying something already destroyed does nothing.
void destroy(GameObject* object);
void destroy(Component* component);

// A new root object made from a template, with the template's own position, rotation and
// scale; with a parent, placed under it with the template's values as local values.
GameObject* instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace engine
