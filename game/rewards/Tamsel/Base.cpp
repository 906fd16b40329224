/*
 * Looks up the sibling components once on waking, so that later steps read a ready record instead
 * of searching the object.
 */
#include "game/rewards/Tamsel/Base.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace game::Tamsel {

// An override must call this version, or the record stays empty and colour steps find no target.
// Components added after waking are not picked up.
void Base::awake() {
  engine::GameObject& o = gameObject();
  components.camera = o.getComponent<engine::Camera>();
  components.rectTransform = o.getComponent<engine::RectTransform>();
  components.meshRenderer = o.getComponent<engine::MeshRenderer>();
  components.imageRenderer = o.getComponent<engine::Image>();
  components.canvasRenderer = o.getComponent<engine::CanvasGroup>();
  components.text = o.getComponent<engine::Text>();
  components.button = o.getComponent<engine::Button>();
}

}  // namespace game::Tamsel
