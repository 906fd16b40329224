#pragma once
// Owns every scene object and runs the component lifecycle.
//
// Scenes are registered by name as builder functions. Loading a scene (also asynchronously)
// happens at the end of the frame: every object except those marked to survive scene loads
// is destroyed, the builder runs, and then the scene-loaded notification is raised.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

// The state of an asynchronous scene load; progress reaches 1 when the scene is loaded.
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : progress_; }

 private:
  friend class SceneManager;
  bool done_ = false;
  float progress_ = 0.0f;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static SceneManager& get();
  // Destroys every object (persistent ones too) at once and forgets the registered scenes'
  // state; used between tests and at shutdown.
  void reset();

  void registerScene(const std::string& name, Builder builder);
  bool hasScene(const std::string& name) const;
  std::vector<std::string> sceneNames() const;
  // Name of the scene most recently loaded ("" before the first load).
  const std::string& activeSceneName() const { return activeScene_; }

  // Both load at the end of the current frame; the last request of a frame wins.
  // Unknown names are logged and ignored.
  void loadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
  // Loads at once (used at start-up, before the first frame, and by tools).
  void loadSceneNow(const std::string& name);

  // Raised after a scene has been built, with its name.
  Event<const std::string&> sceneLoaded;

  // The object's root survives scene loads from now on.
  void dontDestroyOnLoad(GameObject* object);

  // Every live object (including inactive ones), in creation order.
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
  std::vector<GameObject*> rootObjects() const;

  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      if (auto* t = o->getComponent<T>()) {
        if (includeInactive || t->enabled()) return t;
      }
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      for (auto* t : o->getComponents<T>()) out.push_back(t);
    }
    return out;
  }
  GameObject* findByName(const std::string& name) const;
  GameObject* findWithTag(const std::string& tag) const;

  // Frame phases, called by the runtime in this order.
  void startPending();
  void updateComponents();
  void flushDestroys();
  void applyPendingLoad();

  // While a prefab is being built, new components wait for their awake until the whole
  // tree is in place and its fields are set.
  void suspendLifecycle() { ++suspended_; }
  void resumeLifecycle(GameObject* builtRoot);

  std::size_t updatableCount() const { return updatables_.size(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend void destroy(GameObject*);
  friend void destroy(Component*);

  GameObject* createObject(std::string name);
  void componentAttached(Component* c);
  void activityChanged(GameObject& o, bool nowActive);
  void awakeAndEnable(Component* c);
  void disable(Component* c);
  void queueDestroy(GameObject* o);
  void queueDestroy(Component* c);
  void destroyNow(GameObject* o);
  void runLoad(const std::string& name);

  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<Component*> updatables_;
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::unordered_map<std::string, Builder> scenes_;
  std::string activeScene_;
  std::string pendingLoad_;
  std::vector<std::shared_ptr<AsyncOperation>> pendingAsync_;
  int suspended_ = 0;
  bool destroying_ = false;
};

template <class T>
T* findObjectOfType(bool includeInactive = false) {
  return SceneManager::get().findObjectOfType<T>(includeInactive);
}

}  // namespace engine
