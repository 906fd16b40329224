#pragma once
// The normal form of a layout template: the template is instantiated, every layout editing
// helper in it applies its rule (whole board sizes, the Environment aligned with the tiles,
// fixtures on whole cells, unstretched decorations), and the object tree is written back
// with Prefab::serialize in PrefabText's text form. A normalised file comes out of this
// byte for byte as it went in.
//
// The wall tool, the Composer's wall editor and the content test all write or compare
// through this one class, so a wall saved by the editor is byte for byte what the tool
// would write. Needs a Runtime (the instance is made and destroyed) and the game's
// component types.

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "game/editor/PrefabText.hpp"
#include "game/puzzle/LayoutHelper.hpp"

namespace game {

class LayoutNormalizer {
 public:
  static std::string normalizedText(const engine::Prefab& prefab) {
    engine::GameObject* instance = prefab.instantiate();
    // A helper may read what another one writes (the Environment follows the board's
    // snapped scale), so a second pass settles everything whatever their order.
    for (int pass = 0; pass < 2; ++pass) applyRules(*instance);
    std::string text = PrefabText::format(engine::Prefab::serialize(*instance));
    engine::destroy(instance);
    return text;
  }

  // Every helper's edit rule, depth first in child order, an object's helpers in the order
  // of its components.
  static void applyRules(engine::GameObject& object) {
    for (LayoutHelper* h : object.getComponents<LayoutHelper>()) h->applyEditRule();
    for (engine::Transform* child : object.transform().children()) applyRules(child->gameObject());
  }
};

}  // namespace game
