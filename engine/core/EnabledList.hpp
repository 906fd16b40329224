#pragma once
// The enabled components of one type, kept as they are enabled and disabled (onEnable and
// onDisable, which also run when their object is activated, deactivated or destroyed), so
// that a system that needs them every frame finds them without walking the scene.
//
// items() gives them in the scene's order, the order a walk over the scene's objects and
// each object's components would find them: objects in the order they were made, an
// object's components in the order they were added. The list is sorted again only after
// an addition out of that order or a removal.

#include <algorithm>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

template <class T>
class EnabledList {
 public:
  // The one list of T's, never destroyed: components may outlive a list destroyed at exit.
  static EnabledList& instance() {
    static auto* list = new EnabledList();
    return *list;
  }

  void add(T* c) {
    if (std::find(items_.begin(), items_.end(), c) != items_.end()) return;
    if (sorted_ && !items_.empty() && !before(items_.back(), c)) sorted_ = false;
    items_.push_back(c);
  }
  void remove(T* c) {
    const auto it = std::find(items_.begin(), items_.end(), c);
    if (it == items_.end()) return;
    // The last one takes its place: cheap when a whole board goes at once.
    *it = items_.back();
    items_.pop_back();
    sorted_ = items_.size() < 2;
  }
  const std::vector<T*>& items() {
    if (!sorted_) {
      std::sort(items_.begin(), items_.end(), before);
      sorted_ = true;
    }
    return items_;
  }

 private:
  static bool before(const T* a, const T* b) {
    const std::uint64_t oa = a->gameObject().serial(), ob = b->gameObject().serial();
    return oa != ob ? oa < ob : a->serial() < b->serial();
  }
  std::vector<T*> items_;
  bool sorted_ = true;
};

}  // namespace engine
