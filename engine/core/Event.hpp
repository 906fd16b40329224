#pragma once
// A multicast list of handlers. A handler is identified by an owner pointer and a key (the
// object and the method it calls), so removing one that is not subscribed changes nothing.
// Handlers may subscribe or unsubscribe while the event is being raised.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // Adds a handler identified by (owner, key); key is usually the member function's name.
  void add(const void* owner, const char* key, Handler h) { handlers_.push_back({owner, key, std::move(h), true}); }
  // Removes the first handler with this identity; does nothing when there is none.
  void remove(const void* owner, const char* key) {
    for (auto& e : handlers_) {
      if (e.live && e.owner == owner && std::string_view(e.key) == key) {
        e.live = false;
        break;
      }
    }
    if (depth_ == 0) compact();
  }
  void removeAll(const void* owner) {
    for (auto& e : handlers_)
      if (e.owner == owner) e.live = false;
    if (depth_ == 0) compact();
  }
  void clear() {
    for (auto& e : handlers_) e.live = false;
    if (depth_ == 0) compact();
  }
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& e : handlers_) n += e.live ? 1 : 0;
    return n;
  }
  bool empty() const { return size() == 0; }

  // Calls every handler subscribed before the call began, in subscription order.
  void operator()(Args... args) {
    ++depth_;
    const std::size_t n = handlers_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (!handlers_[i].live) continue;
      Handler h = handlers_[i].fn;  // a copy: the handler may unsubscribe itself
      h(args...);
    }
    --depth_;
    if (depth_ == 0) compact();
  }

 private:
  struct Entry {
    const void* owner;
    const char* key;
    Handler fn;
    bool live;
  };
  void compact() {
    std::erase_if(handlers_, [](const Entry& e) { return !e.live; });
  }
  std::vector<Entry> handlers_;
  int depth_ = 0;
};

}  // namespace engine
