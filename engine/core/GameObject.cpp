/*
 * Gives scene objects their identity, activity and components, and hands what concerns the whole
 * scene, such as creation, activity changes and destruction, to the SceneManager. Effective
 * activity is cached in each object and pushed down the transform tree when a flag changes, so
 * reading it needs no walk. Both ways of adding a component end in attach, which sets its owner
 * and serial before the scene hears of it.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {

namespace {
std::uint64_t nextObjectSerial = 0;
std::uint64_t nextComponentSerial = 0;
}  // namespace

GameObject::GameObject(Key, std::string name)
    : serial_(++nextObjectSerial), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name) { return SceneManager::get().createObject(std::move(name)); }

GameObject* GameObject::parent() const { return transform_.parent() ? &transform_.parent()->gameObject() : nullptr; }

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const GameObject* p = parent();
  // A root has no parent to hold it back, so it counts as having an active one.
  refreshActivity(p ? p->activeInHierarchy_ : true);
}

void GameObject::refreshActivity(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // An unchanged result ends the walk: under an inactive parent, setting this flag to true still
  // gives false, so nothing is reported here or below.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  SceneManager::get().activityChanged(*this, now);
  // Children are visited over a copy: a callback may reparent or create objects.
  const auto children = transform_.children();
  for (Transform* c : children) c->gameObject().refreshActivity(now);
}

void GameObject::attach(std::shared_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  raw->serial_ = ++nextComponentSerial;
  // typeid sees the dynamic type; an unregistered one leaves typeName_ as it was.
  if (const auto* type = ComponentRegistry::get().find(std::type_index(typeid(*raw)))) raw->typeName_ = type->name;
  components_.push_back(std::move(c));
  SceneManager::get().componentAttached(raw);
}

Component* GameObject::addComponent(const std::string& typeName) {
  const ComponentType* type = ComponentRegistry::get().find(typeName);
  if (!type) {
    Log::error("object", "unknown component type \"" + typeName + "\" on \"" + name_ + "\"");
    return nullptr;
  }
  auto c = type->create();
  Component* raw = c.get();
  attach(std::move(c));
  return raw;
}

GameObject* GameObject::find(std::string_view path) const {
  Transform* t = transform_.find(path);
  return t ? &t->gameObject() : nullptr;
}

bool GameObject::persistent() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  // Only the topmost object's flag counts, so reparenting can change the answer.
  return t->gameObject().persistentRoot_;
}

void destroy(GameObject* object) {
  if (object) SceneManager::get().queueDestroy(object);
}

void destroy(Component* component) {
  if (component) SceneManager::get().queueDestroy(component);
}

GameObject* instantiate(const Prefab& prefab, Transform* parent) { return prefab.instantiate(parent); }

}  // namespace engine
