#pragma once
// A move-only callable with inline storage. Tween callbacks, getters and setters are
// usually lambdas capturing a pointer or two; keeping them inside the pooled tween record
// means building a tween allocates nothing. Callables larger than the buffer (or whose move
// may throw) go to the heap instead, so any callable is accepted.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 32>
class SmallFunction;

template <class R, class... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
 public:
  SmallFunction() = default;
  SmallFunction(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, SmallFunction> && std::is_invocable_r_v<R, D&, Args...>>>
  SmallFunction(F&& f) {  // NOLINT(google-explicit-constructor)
    emplace<D>(std::forward<F>(f));
  }

  SmallFunction(SmallFunction&& other) noexcept { moveFrom(other); }
  SmallFunction& operator=(SmallFunction&& other) noexcept {
    if (this != &other) {
      reset();
      moveFrom(other);
    }
    return *this;
  }
  SmallFunction(const SmallFunction&) = delete;
  SmallFunction& operator=(const SmallFunction&) = delete;
  ~SmallFunction() { reset(); }

  explicit operator bool() const { return ops_ != nullptr; }

  R operator()(Args... args) const { return ops_->call(storage(), std::forward<Args>(args)...); }

  void reset() {
    if (ops_) {
      ops_->destroy(storage());
      ops_ = nullptr;
    }
  }

 private:
  struct Ops {
    R (*call)(void* self, Args&&... args);
    void (*move)(void* dst, void* src);  // move-constructs into dst and destroys src
    void (*destroy)(void* self);
  };

  template <class D>
  static constexpr bool fitsInline = sizeof(D) <= Capacity &&
                                     alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

  template <class D>
  static D* inlineObject(void* p) {
    return std::launder(static_cast<D*>(p));
  }
  template <class D>
  static D* heapObject(void* p) {
    return *static_cast<D**>(p);
  }

  template <class D>
  static constexpr Ops inlineOps{
      [](void* self, Args&&... args) -> R { return (*inlineObject<D>(self))(std::forward<Args>(args)...); },
      [](void* dst, void* src) {
        ::new (dst) D(std::move(*inlineObject<D>(src)));
        inlineObject<D>(src)->~D();
      },
      [](void* self) { inlineObject<D>(self)->~D(); },
  };
  template <class D>
  static constexpr Ops heapOps{
      [](void* self, Args&&... args) -> R { return (*heapObject<D>(self))(std::forward<Args>(args)...); },
      [](void* dst, void* src) { ::new (dst) D*(heapObject<D>(src)); },
      [](void* self) { delete heapObject<D>(self); },
  };

  template <class D, class F>
  void emplace(F&& f) {
    if constexpr (fitsInline<D>) {
      ::new (storage()) D(std::forward<F>(f));
      ops_ = &inlineOps<D>;
    } else {
      ::new (storage()) D*(new D(std::forward<F>(f)));
      ops_ = &heapOps<D>;
    }
  }

  void moveFrom(SmallFunction& other) {
    if (other.ops_) {
      other.ops_->move(storage(), other.storage());
      ops_ = other.ops_;
      other.ops_ = nullptr;
    }
  }

  void* storage() const { return const_cast<unsigned char*>(buffer_); }

  const Ops* ops_ = nullptr;  // first, so that "is it set" reads the object's first bytes
  alignas(std::max_align_t) unsigned char buffer_[Capacity];
};

}  // namespace engine
