#pragma once
// One event of the advertising SDK: a list of handlers, each known by an owner and a key (the
// object and the method it calls). Subscribing a handler that is already subscribed keeps
// the one there, so initialising a placement again and again never makes it react twice.
// Handlers may subscribe or unsubscribe while the event is being raised; a handler removed
// during a raise is not called by it any more.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.hpp"

namespace engine {

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Adds the handler; false (and nothing added) when (owner, key) is subscribed already.
  bool subscribe(const void* owner, const char* key, Handler handler) {
    if (subscribed(owner, key)) return false;
    ids_.push_back({owner, key});
    event_.add(owner, key, std::move(handler));
    return true;
  }
  void unsubscribe(const void* owner, const char* key) {
    std::erase_if(ids_, [&](const Id& id) { return id.owner == owner && id.key == key; });
    event_.remove(owner, key);
  }
  void unsubscribeAll(const void* owner) {
    std::erase_if(ids_, [&](const Id& id) { return id.owner == owner; });
    event_.removeAll(owner);
  }
  bool subscribed(const void* owner, const char* key) const {
    return std::any_of(ids_.begin(), ids_.end(), [&](const Id& id) { return id.owner == owner && id.key == key; });
  }
  std::size_t size() const { return event_.size(); }

  // Calls every handler subscribed before the call began, in subscription order.
  void raise(Args... args) { event_(args...); }

 private:
  struct Id {
    const void* owner;
    std::string key;
  };
  std::vector<Id> ids_;
  Event<Args...> event_;
};

}  // namespace engine
