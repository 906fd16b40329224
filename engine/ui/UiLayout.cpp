/*
 * Flattens the canvas trees into one list in drawing order and answers pointer hits from it.
 * collect() starts a Walk at each root canvas, and visit() carries the frame, group alpha and
 * raycast flag down by value, so a change in one branch does not reach its siblings. raycast()
 * reads the finished list backwards, since what is drawn last lies on top.
 */
#include "engine/ui/UiLayout.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

struct Walk {
  Canvas* canvas;
  std::vector<UiElement>& out;

  void visit(GameObject& o, const UiFrame& frame, float alpha, bool blocks) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    // A disabled canvas hides its whole subtree, whereas a disabled graphic further down is
    // skipped alone and its children still show.
    if (const auto* nested = o.getComponent<Canvas>(); nested && !nested->enabled()) return;
    // One pass over the components; the object's graphics take its groups' settings,
    // whichever order the components are in.
    const std::size_t first = out.size();
    for (const auto& c : o.components()) {
      Component* comp = c.get();
      if (comp->destroyed() || !comp->enabled()) continue;
      if (auto* g = dynamic_cast<Graphic*>(comp)) {
        out.push_back(UiElement{g, canvas, frame, 1.0f, true});
      } else if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
        // Groups of 0.5 and then 0.4 on the way down give 0.2; if the inner one ignores its
        // parents the product restarts at 1 and gives 0.4.
        if (group->ignoreParentGroups) {
          alpha = 1.0f;
          blocks = true;
        }
        alpha *= group->alpha;
        blocks = blocks && group->blocksRaycasts;
      }
    }
    for (std::size_t i = first; i < out.size(); ++i) {
      out[i].alpha = alpha;
      out[i].blocksRaycasts = blocks;
    }
    for (Transform* child : o.transform().children()) {
      GameObject& co = child->gameObject();
      if (!co.activeInHierarchy()) continue;
      visit(co, RectTransform::childFrame(frame, co.getComponent<RectTransform>(), co.transform()), alpha, blocks);
    }
  }
};

}  // namespace

std::vector<UiElement> UiLayout::collect() {
  std::vector<UiElement> out;
  for (Canvas* canvas : Canvas::rootCanvases()) {
    Walk w{canvas, out};
    w.visit(canvas->gameObject(), canvas->rootFrame(), 1.0f, true);
  }
  return out;
}

Graphic* UiLayout::raycast(const std::vector<UiElement>& elements, glm::vec2 screenPoint) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
    // A frame of scale 0 has no inverse and so no local point; the search goes on to what lies
    // beneath.
    const auto local = it->frame.screenToLocal(screenPoint);
    if (local && it->graphic->hitTest(*local, it->frame.rect)) return it->graphic;
  }
  return nullptr;
}

Graphic* UiLayout::raycast(glm::vec2 screenPoint) { return raycast(collect(), screenPoint); }

Canvas* UiLayout::rootCanvasOf(const GameObject& object) {
  Canvas* root = nullptr;
  // The climb does not stop at the first canvas: the last one found on the way up is the
  // outermost.
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* c = o->getComponent<Canvas>()) root = c;
  return root;
}

}  // namespace engine
