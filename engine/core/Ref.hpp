#pragma once
// A weak reference to a scene object or component. It never dangles: once its target is
// destroyed (at the end of the frame in which destroy was called) it reads as empty.

#include <memory>

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                         // NOLINT(google-explicit-constructor)
  Ref(const std::shared_ptr<T>& p) : ptr_(p) {}  // NOLINT(google-explicit-constructor)
  Ref(T* p) {                                    // NOLINT(google-explicit-constructor)
    if (p) ptr_ = std::static_pointer_cast<T>(p->sharedFromThis());
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.weak()) {}  // NOLINT(google-explicit-constructor)

  T* get() const { return ptr_.lock().get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return !ptr_.expired(); }
  bool alive() const { return !ptr_.expired(); }
  void reset() { ptr_.reset(); }
  const std::weak_ptr<T>& weak() const { return ptr_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  std::weak_ptr<T> ptr_;
};

}  // namespace engine
