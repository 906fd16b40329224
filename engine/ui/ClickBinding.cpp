/*
 * Resolves a button's binding to a component at click time and calls the named operation on it,
 * and converts bindings to and from JSON. check() reports malformed data with a message, while
 * read() tolerates it and fills in what it can. The anyObject flag set by read() decides which of
 * the two lookups call() makes.
 */
#include "engine/ui/ClickBinding.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {

namespace {
// A named component is matched by type alone, without asking whether it has the operation; with no
// name, the first component that has the operation wins.
Component* findOn(const GameObject& o, const ClickBinding& b) {
  for (const auto& c : o.components()) {
    if (c->destroyed()) continue;
    if (!b.component.empty() ? c->typeName() == b.component : c->hasOperation(b.operation)) return c.get();
  }
  return nullptr;
}
}  // namespace

bool ClickBinding::call(const std::string& who) const {
  Component* c = nullptr;
  if (anyObject) {
    for (const auto& o : SceneManager::get().objects()) {
      if (o->destroyed() || !o->activeInHierarchy()) continue;
      // A disabled match is dropped and the search moves on to the next object, so a non-null
      // result after the loop is an enabled component.
      if ((c = findOn(*o, *this)) && c->enabled()) break;
      c = nullptr;
    }
    if (!c) {
      Log::warning("ui", "button \"" + who + "\": no active " + component + " in the scene for \"" + operation + "\"");
      return false;
    }
  } else {
    GameObject* o = target.get();
    if (!o) {
      Log::warning("ui", "button \"" + who + "\": the target of \"" + operation + "\" is gone");
      return false;
    }
    // With an explicit target, neither the object's active state nor the component's enabled state
    // is tested, so a binding can reach an inactive popup.
    c = findOn(*o, *this);
    if (!c) {
      Log::warning("ui", "button \"" + who + "\": \"" + o->name() + "\" has no " +
                             (component.empty() ? "component with the operation" : component) + " \"" + operation +
                             "\"");
      return false;
    }
  }
  // The result is the component's own answer, so false can also come from here without a log line
  // from this function.
  return c->callOperation(operation);
}

bool FieldCodec<ClickBinding>::check(const Json& j, const FieldCheckContext& ctx, std::string& error) {
  if (!j.is_object()) {
    error = "expected an object with \"operation\" and \"target\" or \"component\"";
    return false;
  }
  for (const auto& [key, value] : j.items()) {
    if (key != "target" && key != "component" && key != "operation") {
      error = "unknown key \"" + key + "\"";
      return false;
    }
  }
  const auto op = j.find("operation");
  if (op == j.end() || !op->is_string() || op->get<std::string>().empty()) {
    error = "\"operation\" must be a non-empty string";
    return false;
  }
  const auto comp = j.find("component");
  if (comp != j.end()) {
    if (!comp->is_string() || comp->get<std::string>().empty()) {
      error = "\"component\" must be a component type name";
      return false;
    }
    if (!ComponentRegistry::get().find(comp->get<std::string>())) {
      error = "unknown component type \"" + comp->get<std::string>() + "\"";
      return false;
    }
  }
  const auto target = j.find("target");
  if (target == j.end()) {
    // Without a target the type name is the only way to search. An object holding just
    // "operation": "close" fails here; adding a known "component" makes it pass.
    if (comp == j.end()) {
      error = "needs \"target\" or \"component\"";
      return false;
    }
    return true;
  }
  if (!target->is_string()) {
    error = "\"target\" must be an object path";
    return false;
  }
  if (!checkObjectPath(*target, ctx, error)) {
    error = "\"target\": " + error;
    return false;
  }
  return true;
}

void FieldCodec<ClickBinding>::read(ClickBinding& out, const Json& j, const FieldReadContext& ctx) {
  // Starts from a blank binding so that nothing from an earlier value survives when a key is
  // absent.
  out = ClickBinding{};
  if (!j.is_object()) return;
  if (auto it = j.find("operation"); it != j.end() && it->is_string()) out.operation = it->get<std::string>();
  if (auto it = j.find("component"); it != j.end() && it->is_string()) out.component = it->get<std::string>();
  if (auto it = j.find("target"); it != j.end() && it->is_string()) {
    out.target = ctx.resolveObject(it->get<std::string>());
  } else {
    out.anyObject = true;
  }
}

Json FieldCodec<ClickBinding>::write(const ClickBinding& v, const FieldWriteContext& ctx) {
  Json o = Json::object();
  if (!v.anyObject && v.target) o["target"] = ctx.pathOf(v.target.get());
  if (!v.component.empty()) o["component"] = v.component;
  o["operation"] = v.operation;
  return o;
}

}  // namespace engine
