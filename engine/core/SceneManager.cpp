/*
 * Keeps the scene's objects alive through shared pointers and drives their components through
 * awake, enable, start, update, disable and destroy. The update, start and destroy lists hold raw
 * pointers into those objects, so destruction is two-step: requests are queued and flagged, then a
 * flush runs the callbacks, sweeps the lists and only then releases the owners. Scene loads are
 * deferred in a similar way, with a stored name that is acted on later. Callbacks may re-enter
 * nearly any of this, hence the copies, fixed loop bounds and flags set before calls.
 */
#include "engine/core/SceneManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace engine {

SceneManager& SceneManager::get() {
  static SceneManager manager;
  return manager;
}

// Unlike runLoad, this queues roots without looking at persistentRoot_. The flush must come before
// the clears so that onDisable and onDestroy still run.
void SceneManager::reset() {
  for (const auto& o : objects_)
    if (!o->transform().parent()) queueDestroy(o.get());
  flushDestroys();
  objects_.clear();
  updatables_.clear();
  pendingStart_.clear();
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  scenes_.clear();
  activeScene_.clear();
  pendingLoad_.clear();
  pendingAsync_.clear();
  sceneLoaded.clear();
  suspended_ = 0;
}

void SceneManager::registerScene(const std::string& name, Builder builder) { scenes_[name] = std::move(builder); }

bool SceneManager::hasScene(const std::string& name) const { return scenes_.count(name) != 0; }

std::vector<std::string> SceneManager::sceneNames() const {
  std::vector<std::string> names;
  for (const auto& [n, b] : scenes_) names.push_back(n);
  // The map is unordered, so sorting gives callers a stable order.
  std::sort(names.begin(), names.end());
  return names;
}

void SceneManager::loadScene(const std::string& name) {
  if (!hasScene(name)) {
    Log::error("scene", "no scene named \"" + name + "\"");
    return;
  }
  pendingLoad_ = name;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!hasScene(name)) {
    Log::error("scene", "no scene named \"" + name + "\"");
    op->done_ = true;
    return op;
  }
  // Progress stays at 0.9 until applyPendingLoad marks the operation done, when progress() reports
  // 1.
  op->progress_ = 0.9f;
  pendingLoad_ = name;
  // Operations pile up while the name is overwritten: after requests for A and then B, only B
  // loads, yet both operations finish.
  pendingAsync_.push_back(op);
  return op;
}

void SceneManager::loadSceneNow(const std::string& name) {
  if (!hasScene(name)) {
    Log::error("scene", "no scene named \"" + name + "\"");
    return;
  }
  runLoad(name);
}

void SceneManager::applyPendingLoad() {
  if (pendingLoad_.empty()) return;
  // Name and operations are taken out before the load runs, so a load requested by the builder or
  // a sceneLoaded listener is kept for the next call instead of being wiped.
  const std::string name = std::move(pendingLoad_);
  pendingLoad_.clear();
  auto ops = std::move(pendingAsync_);
  pendingAsync_.clear();
  runLoad(name);
  for (auto& op : ops) op->done_ = true;
}

// The name must be registered, since at() throws otherwise; callers have checked it with hasScene.
// Queueing roots is enough because destruction takes the whole subtree.
void SceneManager::runLoad(const std::string& name) {
  for (const auto& o : objects_)
    if (!o->transform().parent() && !o->persistentRoot_) queueDestroy(o.get());
  flushDestroys();
  activeScene_ = name;
  // The builder is copied: it may register scenes itself.
  Builder builder = scenes_.at(name);
  builder();
  sceneLoaded(name);
}

void SceneManager::dontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The flag goes on the root because runLoad tests only roots.
  object->transform().root()->gameObject().persistentRoot_ = true;
}

std::vector<GameObject*> SceneManager::rootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->transform().parent() && !o->destroyed_) roots.push_back(o.get());
  return roots;
}

GameObject* SceneManager::findByName(const std::string& name) const {
  for (const auto& o : objects_)
    if (!o->destroyQueued_ && o->activeInHierarchy_ && o->name() == name) return o.get();
  return nullptr;
}

GameObject* SceneManager::findWithTag(const std::string& tag) const {
  for (const auto& o : objects_)
    if (!o->destroyQueued_ && o->activeInHierarchy_ && o->tag() == tag) return o.get();
  return nullptr;
}

GameObject* SceneManager::createObject(std::string name) {
  auto o = std::make_shared<GameObject>(GameObject::Key{}, std::move(name));
  GameObject* raw = o.get();
  objects_.push_back(std::move(o));
  return raw;
}

// Both lists take the component even when it can't awake yet; resumeLifecycle or activityChanged
// wakes it later.
void SceneManager::componentAttached(Component* c) {
  updatables_.push_back(c);
  pendingStart_.push_back(c);
  if (suspended_ == 0 && c->owner_->activeInHierarchy()) awakeAndEnable(c);
}

void SceneManager::activityChanged(GameObject& o, bool nowActive) {
  if (suspended_ > 0) return;
  // A copy: callbacks may add components.
  const auto comps = o.components_;
  for (const auto& c : comps) {
    if (c->destroyed_) continue;
    if (nowActive)
      awakeAndEnable(c.get());
    else
      disable(c.get());
  }
}

void SceneManager::awakeAndEnable(Component* c) {
  if (c->destroyed_) return;
  if (!c->awoken_) {
    // Set before the call so that a re-entrant activation can't run awake() twice.
    c->awoken_ = true;
    c->awake();
  }
  // Checked afresh, because awake() may have disabled, deactivated or destroyed the component.
  if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && c->owner_->activeInHierarchy()) {
    c->enabledCalled_ = true;
    c->onEnable();
  }
}

// enabledCalled_ pairs the callbacks: onDisable runs only after an onEnable, and once for each.
void SceneManager::disable(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  c->onDisable();
}

void SceneManager::resumeLifecycle(GameObject* builtRoot) {
  if (suspended_ > 0) --suspended_;
  // Suspensions nest, so only the outermost resume wakes anything.
  if (suspended_ > 0 || !builtRoot) return;
  // Awake and enable the new tree parent first, in child order.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{builtRoot};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    const auto& ch = o->transform().children();
    // Pushed in reverse so the stack pops the first child first: children A, B are pushed B, A and
    // visited A, B.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  // Callbacks can destroy objects further down the list, so each reference is checked again before
  // use.
  std::vector<Ref<GameObject>> refs(order.begin(), order.end());
  for (auto& r : refs) {
    GameObject* o = r.get();
    if (!o || o->destroyQueued_ || !o->activeInHierarchy()) continue;
    const auto comps = o->components_;
    for (const auto& c : comps) awakeAndEnable(c.get());
  }
}

void SceneManager::startPending() {
  // The count is fixed up front: components added by a start() wait for the next call. Indexing
  // also survives the list reallocating.
  const std::size_t n = pendingStart_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = pendingStart_[i];
    if (!c || c->destroyed_ || c->destroyQueued_ || c->owner_->destroyQueued_) continue;
    if (!c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->start();
  }
  // Inactive or disabled components stay listed and start once they become active.
  std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_ || c->started_; });
}

void SceneManager::updateComponents() {
  bool leftUpdateList = false;
  const std::size_t n = updatables_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updatables_[i];
    if (!c) continue;
    if (!c->started_ || c->destroyQueued_ || c->owner_->destroyQueued_ || !c->isActiveAndEnabled()) continue;
    c->update();
    if (c->noUpdate_) {
      // Nulled rather than erased, so the remaining indexes still match n; the gaps are closed
      // after the loop.
      updatables_[i] = nullptr;
      leftUpdateList = true;
    }
  }
  if (leftUpdateList) std::erase(updatables_, nullptr);
}

void SceneManager::queueDestroy(GameObject* o) {
  if (o->destroyQueued_ || o->destroyed_) return;
  std::vector<GameObject*> stack{o};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->destroyQueued_ = true;
    for (Transform* ch : g->transform().children()) stack.push_back(&ch->gameObject());
  }
  // The whole subtree is flagged but only its top is queued, as destroyNow walks the children
  // itself.
  destroyQueue_.push_back(o);
}

void SceneManager::queueDestroy(Component* c) {
  if (c->destroyQueued_ || c->destroyed_) return;
  c->destroyQueued_ = true;
  componentDestroyQueue_.push_back(c);
}

void SceneManager::destroyNow(GameObject* root) {
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(g);
    const auto& ch = g->transform().children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  for (GameObject* g : order) {
    g->destroyQueued_ = true;
    // Over a copy, and again for what the callbacks added (a layout looked up and made on the
    // spot): those go down with the object instead of outliving it in the frame's lists.
    for (int pass = 0; pass < 8; ++pass) {
      const auto comps = g->components_;
      bool any = false;
      for (const auto& c : comps) {
        if (c->destroyed_) continue;
        any = true;
        disable(c.get());
        if (c->awoken_) c->onDestroy();
        c->destroyed_ = true;
      }
      if (!any) break;
    }
    // Whatever a callback kept adding past that goes without its callbacks.
    for (const auto& c : g->components_) c->destroyed_ = true;
  }
  // Objects are marked only after every callback in the tree has run. Memory is released later, in
  // flushDestroys.
  for (GameObject* g : order) g->destroyed_ = true;
  root->transform().detachFromParent();
}

void SceneManager::flushDestroys() {
  // A nested call returns at once; the outer loop picks up whatever was queued meanwhile.
  if (destroying_) return;
  destroying_ = true;
  bool any = false;
  // onDestroy may destroy more: keep going until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    any = true;
    // Moved out first, so callbacks queue into an empty list and not the one being iterated.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps) {
      if (c->destroyed_) continue;
      disable(c);
      if (c->awoken_) c->onDestroy();
      c->destroyed_ = true;
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (GameObject* o : objs)
      if (!o->destroyed_) destroyNow(o);
  }
  if (any) {
    // The raw pointer lists are swept while the components still exist, since the predicate reads
    // them.
    std::erase_if(updatables_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    // Components destroyed on their own leave their object's list; destroyed objects leave
    // the scene. Releasing the last owner frees them; weak references read empty from here.
    for (const auto& o : objects_)
      if (!o->destroyed_) std::erase_if(o->components_, [](const auto& c) { return c->destroyed_; });
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
  }
  destroying_ = false;
}

}  // namespace engine
