#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle, in this order:
//   awake     - once, when the component is added to an active object, or when its object
//               first becomes active in the hierarchy. Fields set from a prefab are in place.
//   onEnable  - every time the component becomes effectively active (object active in the
//               hierarchy and the component enabled), right after awake the first time.
//   start     - once, before the first update, at the start of the next frame's update phase.
//               Every component created in the same prefab instance has had awake by then.
//   update    - once per frame while effectively active. A component that does not override
//               update costs nothing per frame (it leaves the list after one call).
//   onDisable - every time it stops being effectively active (also just before onDestroy).
//   onDestroy - once, when the object or the component is destroyed (at the end of the
//               frame in which destroy was called), only if awake ran. A component added to
//               an object during its teardown is destroyed with it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.hpp"

namespace engine {

class GameObject;
class Transform;

namespace detail {
// Runs the delayed invocations that are due; called by the runtime once per frame.
void advanceInvokes(float dt);
void resetInvokes();
}  // namespace detail

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, awake, and the object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  // The registered type name ("BoardController"), or "" for unregistered types.
  const std::string& typeName() const { return typeName_; }
  // Grows with every component added anywhere: an object's components in the order they
  // were added.
  std::uint64_t serial() const { return serial_; }

  // Named operations without arguments: what buttons bind to and what `invoke` calls.
  void defineOperation(const std::string& name, std::function<void()> fn);
  bool hasOperation(const std::string& name) const;
  // Calls the named operation now; false (and a log line) when it does not exist.
  bool callOperation(const std::string& name);
  // Calls the named operation after `seconds` of game time, unless the component is
  // destroyed first.
  void invoke(const std::string& name, float seconds);
  void cancelInvoke(const std::string& name);
  void cancelInvoke();

  std::shared_ptr<Component> sharedFromThis() { return shared_from_this(); }

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // The base version marks the component as having no per-frame work: after its first
  // frame it leaves the update list and costs nothing.
  virtual void update() { noUpdate_ = true; }
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class SceneManager;
  GameObject* owner_ = nullptr;
  std::string typeName_;
  std::uint64_t serial_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool noUpdate_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  std::unordered_map<std::string, std::function<void()>> operations_;
};

}  // namespace engine
