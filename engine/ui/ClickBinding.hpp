#pragma once
// A button's click target as prefab files write it:
//
//   "onClick": [ { "target": "../Popup", "operation": "close" },
//                { "component": "GameplayController", "operation": "didSelectLevelCompletedNext" } ]
//
// With "target" (an object path of the same prefab) the operation is called on that object's
// first component that has it, or on its component of the type "component" names. Without
// "target" the operation goes to the first active component of type "component" anywhere in
// the loaded scenes, found at click time (screens calling the scene's level controller).

#include <string>

#include "engine/core/ComponentRegistry.hpp"

namespace engine {

struct ClickBinding {
  Ref<GameObject> target;
  bool anyObject = false;  // no "target": search the scenes by component type
  std::string component;
  std::string operation;

  // Calls the operation; false (with a log line naming `who`) when nothing has it.
  bool call(const std::string& who) const;
};

template <>
struct FieldCodec<ClickBinding> {
  static bool check(const Json& j, const FieldCheckContext& ctx, std::string& error);
  static void read(ClickBinding& out, const Json& j, const FieldReadContext& ctx);
  static Json write(const ClickBinding& v, const FieldWriteContext& ctx);
};

}  // namespace engine
