#pragma once
// Every component type that prefab files may name registers here once, declaring its fields:
//
//   registry.add<BoardController>("BoardController")
//       .field("tilePrefab", &BoardController::tilePrefab)    // a template: resource path
//       .field("tilesParent", &BoardController::tilesParent); // an object of the same prefab
//
// A field's C++ type decides how it is written in JSON (see FieldCodec): plain values as
// JSON values, Ref<GameObject> and Ref<SomeComponent> as paths relative to the prefab root
// ("Board/Tiles", "." for the root), PrefabRef as a resource path ("Tiles/Tile"), vectors of
// any of these as arrays. Other modules add codecs for their own resource types.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Prefab;
class PrefabNode;

// A reference to a template by resource path; `get()` loads it (cached).
class PrefabRef {
 public:
  PrefabRef() = default;
  explicit PrefabRef(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }
  bool empty() const { return path_.empty(); }
  // The template, or nullptr (with a log line) when the path names none.
  const Prefab* get() const;
  explicit operator bool() const { return get() != nullptr; }

 private:
  std::string path_;
  mutable const Prefab* cached_ = nullptr;
};

// Checking a field value statically, when a prefab file is loaded.
class FieldCheckContext {
 public:
  virtual ~FieldCheckContext() = default;
  // Whether a path names an object of the prefab being checked.
  virtual bool objectExists(const std::string& path) const = 0;
  // Whether the object at the path carries a component of the registered type name
  // (unknown types of nested prefabs count as present).
  virtual bool objectHasComponent(const std::string& path, const std::type_index& type) const = 0;
  // Whether a resource path is safe and names a file with one of the extensions.
  virtual bool resourceExists(const std::string& path, const char* extension) const = 0;
};

// Resolving references while a prefab instance is being built.
class FieldReadContext {
 public:
  virtual ~FieldReadContext() = default;
  virtual GameObject* resolveObject(const std::string& path) const = 0;
};

// Writing references back (tools): the path of an object relative to the prefab root.
class FieldWriteContext {
 public:
  virtual ~FieldWriteContext() = default;
  virtual std::string pathOf(const GameObject* object) const = 0;
};

// One fault of a field value: where it lies, as a JSON path relative to the value ("" for the
// value itself, "/2" for the third entry of a list), and what is wrong.
struct FieldFault {
  std::string at;
  std::string what;
};

// How a C++ field type is checked, read and written. Specialise for new types. A codec whose
// values hold several parts may also give `checkEach(j, ctx, at, faults)`, which reports every
// bad part rather than the first (see checkField).
template <class T, class = void>
struct FieldCodec {
  static bool check(const Json& j, const FieldCheckContext&, std::string& error) {
    T probe{};
    if (!detail::readValue(j, probe)) {
      error = "wrong value type";
      return false;
    }
    return true;
  }
  static void read(T& out, const Json& j, const FieldReadContext&) { detail::readValue(j, out); }
  static Json write(const T& v, const FieldWriteContext&) { return detail::writeValue(v); }
};

bool checkObjectPath(const Json& j, const FieldCheckContext& ctx, std::string& error);

// Checks a value of a field of type T and appends its faults, each at `at` + its own place:
// by the codec's checkEach when it has one, else as the one fault its check names.
template <class T>
void checkField(const Json& j, const FieldCheckContext& ctx, const std::string& at, std::vector<FieldFault>& faults);

template <>
struct FieldCodec<Ref<GameObject>> {
  static bool check(const Json& j, const FieldCheckContext& ctx, std::string& error) {
    return checkObjectPath(j, ctx, error);
  }
  static void read(Ref<GameObject>& out, const Json& j, const FieldReadContext& ctx) {
    out = j.is_null() ? nullptr : ctx.resolveObject(j.get<std::string>());
  }
  static Json write(const Ref<GameObject>& v, const FieldWriteContext& ctx) {
    return v ? Json(ctx.pathOf(v.get())) : Json(nullptr);
  }
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static bool check(const Json& j, const FieldCheckContext& ctx, std::string& error) {
    if (!checkObjectPath(j, ctx, error)) return false;
    if (j.is_string() && !ctx.objectHasComponent(j.get<std::string>(), typeid(C))) {
      error = "object \"" + j.get<std::string>() + "\" has no component of the field's type";
      return false;
    }
    return true;
  }
  static void read(Ref<C>& out, const Json& j, const FieldReadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    GameObject* o = ctx.resolveObject(j.get<std::string>());
    out = o ? o->getComponent<C>() : nullptr;
  }
  static Json write(const Ref<C>& v, const FieldWriteContext& ctx) {
    return v ? Json(ctx.pathOf(&v->gameObject())) : Json(nullptr);
  }
};

template <>
struct FieldCodec<PrefabRef> {
  static bool check(const Json& j, const FieldCheckContext& ctx, std::string& error);
  static void read(PrefabRef& out, const Json& j, const FieldReadContext&) {
    out = j.is_null() ? PrefabRef() : PrefabRef(j.get<std::string>());
  }
  static Json write(const PrefabRef& v, const FieldWriteContext&) { return v.empty() ? Json(nullptr) : Json(v.path()); }
};

template <class T>
struct FieldCodec<std::vector<T>, std::enable_if_t<!std::is_same_v<T, bool>>> {
  // Every bad entry is its own fault: a list with two dangling paths names both.
  static void checkEach(const Json& j, const FieldCheckContext& ctx, const std::string& at,
                        std::vector<FieldFault>& faults) {
    if (!j.is_array()) {
      faults.push_back({at, "expected an array"});
      return;
    }
    for (std::size_t i = 0; i < j.size(); ++i) checkField<T>(j[i], ctx, at + "/" + std::to_string(i), faults);
  }
  // The first fault only, with its place in front ("/1: dangling reference ...").
  static bool check(const Json& j, const FieldCheckContext& ctx, std::string& error) {
    std::vector<FieldFault> faults;
    checkEach(j, ctx, "", faults);
    if (faults.empty()) return true;
    error = faults.front().at.empty() ? faults.front().what : faults.front().at + ": " + faults.front().what;
    return false;
  }
  static void read(std::vector<T>& out, const Json& j, const FieldReadContext& ctx) {
    out.clear();
    for (const auto& e : j) {
      T v{};
      FieldCodec<T>::read(v, e, ctx);
      out.push_back(std::move(v));
    }
  }
  static Json write(const std::vector<T>& v, const FieldWriteContext& ctx) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldCodec<T>::write(e, ctx));
    return a;
  }
};

template <class T>
void checkField(const Json& j, const FieldCheckContext& ctx, const std::string& at, std::vector<FieldFault>& faults) {
  if constexpr (requires { FieldCodec<T>::checkEach(j, ctx, at, faults); }) {
    FieldCodec<T>::checkEach(j, ctx, at, faults);
  } else {
    std::string error;
    if (!FieldCodec<T>::check(j, ctx, error)) faults.push_back({at, error});
  }
}

class FieldInfo {
 public:
  virtual ~FieldInfo() = default;
  explicit FieldInfo(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  // Appends every fault of a value of this field; their places are relative to the value.
  virtual void check(const Json& j, const FieldCheckContext& ctx, std::vector<FieldFault>& faults) const = 0;
  virtual void read(Component& c, const Json& j, const FieldReadContext& ctx) const = 0;
  virtual Json write(const Component& c, const FieldWriteContext& ctx) const = 0;

 private:
  std::string name_;
};

class ComponentType {
 public:
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<Component>()> create;
  std::vector<std::unique_ptr<FieldInfo>> fields;

  const FieldInfo* field(const std::string& fieldName) const;
};

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& t) : type_(t) {}

  // `member` may belong to a base class of T (a colour declared on a shared base).
  template <class F, class Owner>
  ComponentTypeBuilder& field(std::string name, F Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>, "the field must belong to the component or a base of it");
    struct Info final : FieldInfo {
      F Owner::*member;
      Info(std::string n, F Owner::*m) : FieldInfo(std::move(n)), member(m) {}
      void check(const Json& j, const FieldCheckContext& ctx, std::vector<FieldFault>& faults) const override {
        checkField<F>(j, ctx, "", faults);
      }
      void read(Component& c, const Json& j, const FieldReadContext& ctx) const override {
        FieldCodec<F>::read(static_cast<T&>(c).*member, j, ctx);
      }
      Json write(const Component& c, const FieldWriteContext& ctx) const override {
        return FieldCodec<F>::write(static_cast<const T&>(c).*member, ctx);
      }
    };
    type_.fields.push_back(std::make_unique<Info>(std::move(name), member));
    return *this;
  }

 private:
  ComponentType& type_;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& get();

  // Registers T under `name` (again: replaces the earlier declaration).
  template <class T>
  ComponentTypeBuilder<T> add(const std::string& name) {
    auto t = std::make_unique<ComponentType>();
    t->name = name;
    t->type = typeid(T);
    t->create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    ComponentType& ref = *t;
    insert(std::move(t));
    return ComponentTypeBuilder<T>(ref);
  }

  const ComponentType* find(const std::string& name) const;
  const ComponentType* find(const std::type_index& type) const;
  std::vector<std::string> names() const;

 private:
  void insert(std::unique_ptr<ComponentType> t);
  std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
};

}  // namespace engine
