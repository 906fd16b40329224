#pragma once
// The normal form of a layout template: the template is instantiated, every layout editing
// helper in it applies its rule (whole board sizes, the Environment aligned with the tiles,
// fixtures on whole cells, unstretched decorations), and the object tree is written back
// with Prefab::serialize in PrefabText's text form. A normalised file comes out of this
// byte for byte as it went in.
//
// Header-only because the content test must produce exactly the bytes the tool writes.
// Needs a Runtime (the instance is made and destroyed) and the game's component types.

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "game/puzzle/LayoutHelper.hpp"
#include "tools/walls/PrefabText.hpp"

namespace walls {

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
    for (game::LayoutHelper* h : object.getComponents<game::LayoutHelper>()) h->applyEditRule();
    for (engine::Transform* child : object.transform().children()) applyRules(child->gameObject());
  }
};

}  // namespace walls
