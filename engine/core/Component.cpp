/*
 * Switches components on and off and runs their named operations, at once or after a delay.
 * Delayed calls of all components share one static list: invoke appends, cancelInvoke marks, and
 * advanceInvokes counts down, calls and finally erases. Entries hold weak pointers, so a waiting
 * call does not keep its component alive.
 */
#include "engine/core/Component.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {
namespace {
struct PendingInvoke {
  std::weak_ptr<Component> target;
  std::string name;
  float remaining;
  bool cancelled = false;
};
std::vector<PendingInvoke>& invokes() {
  static std::vector<PendingInvoke> list;
  return list;
}
}  // namespace

namespace detail {
void advanceInvokes(float dt) {
  auto& list = invokes();
  // Operations may invoke again: new entries wait for the next frame.
  const std::size_t n = list.size();
  // Indexed because an operation may call invoke and reallocate the list, which would invalidate
  // iterators.
  for (std::size_t i = 0; i < n; ++i) {
    list[i].remaining -= dt;
    if (list[i].cancelled || list[i].remaining > 0.0f) continue;
    // Marked before the call, so an entry runs at most once and the sweep below removes it.
    list[i].cancelled = true;
    auto target = list[i].target.lock();
    if (target && !target->destroyed() && !target->gameObject().destroyQueued()) {
      // Copied, since the entry's own string may move while the operation runs.
      const std::string name = list[i].name;
      target->callOperation(name);
    }
  }
  std::erase_if(list, [](const PendingInvoke& p) { return p.cancelled || p.target.expired(); });
}
void resetInvokes() { invokes().clear(); }
}  // namespace detail

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an awake component on an active object only the flag changes, with no callback.
  if (!awoken_ || destroyed_ || !owner_->activeInHierarchy()) return;
  if (enabled) {
    // Set before the callback, so that an onEnable which disables the component again still gets
    // its onDisable.
    enabledCalled_ = true;
    onEnable();
  } else if (enabledCalled_) {
    enabledCalled_ = false;
    onDisable();
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && awoken_ && !destroyed_ && owner_->activeInHierarchy(); }

void Component::defineOperation(const std::string& name, std::function<void()> fn) {
  operations_[name] = std::move(fn);
}

bool Component::hasOperation(const std::string& name) const { return operations_.count(name) != 0; }

bool Component::callOperation(const std::string& name) {
  auto it = operations_.find(name);
  if (it == operations_.end()) {
    Log::warning("object", "\"" + owner_->name() + "\" has no operation \"" + name + "\"");
    return false;
  }
  auto fn = it->second;  // the operation may redefine itself
  fn();
  return true;
}

void Component::invoke(const std::string& name, float seconds) {
  invokes().push_back({weak_from_this(), name, seconds});
}

void Component::cancelInvoke(const std::string& name) {
  // Only marks: this may run inside advanceInvokes, where erasing would shift the entries still to
  // be visited.
  for (auto& p : invokes())
    if (!p.cancelled && p.target.lock().get() == this && p.name == name) p.cancelled = true;
}

void Component::cancelInvoke() {
  for (auto& p : invokes())
    if (p.target.lock().get() == this) p.cancelled = true;
}

}  // namespace engine
