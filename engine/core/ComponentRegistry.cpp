/*
 * Holds the table of component types, looked up by name or by C++ type, and the checks for
 * references written in JSON. The checks resolve paths through the given context and report
 * failure by returning false with a message. A null reference is valid and means none.
 */
#include "engine/core/ComponentRegistry.hpp"

#include <algorithm>

#include "engine/core/Resources.hpp"

namespace engine {

const Prefab* PrefabRef::get() const {
  // Loaded on first use; a null result is not remembered, so the next call tries again.
  if (!cached_ && !path_.empty()) cached_ = Resources::load(path_);
  return cached_;
}

bool checkObjectPath(const Json& j, const FieldCheckContext& ctx, std::string& error) {
  if (j.is_null()) return true;
  if (!j.is_string()) {
    error = "expected an object path";
    return false;
  }
  if (!ctx.objectExists(j.get<std::string>())) {
    error = "dangling reference \"" + j.get<std::string>() + "\"";
    return false;
  }
  return true;
}

bool FieldCodec<PrefabRef>::check(const Json& j, const FieldCheckContext& ctx, std::string& error) {
  if (j.is_null()) return true;
  if (!j.is_string()) {
    error = "expected a template path";
    return false;
  }
  const auto path = j.get<std::string>();
  // Tested before the lookup, so an unsafe path gets its own message.
  if (!Resources::isSafePath(path)) {
    error = "unsafe template path \"" + path + "\"";
    return false;
  }
  if (!ctx.resourceExists(path, ".json")) {
    error = "no template at \"" + path + "\"";
    return false;
  }
  return true;
}

const FieldInfo* ComponentType::field(const std::string& fieldName) const {
  for (const auto& f : fields)
    if (f->name() == fieldName) return f.get();
  return nullptr;
}

ComponentRegistry& ComponentRegistry::get() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::insert(std::unique_ptr<ComponentType> t) {
  ComponentType* raw = t.get();
  // The type map does not own its entries. Registering a class again under the same name repoints
  // it here, before the next line frees the earlier declaration.
  byType_[raw->type] = raw;
  byName_[raw->name] = std::move(t);
}

const ComponentType* ComponentRegistry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(const std::type_index& type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [n, t] : byName_) out.push_back(n);
  // The hash map has no dependable order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
