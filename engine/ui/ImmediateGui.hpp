#pragma once
// A component drawn by the immediate-mode GUI pass (after the 3D and canvas UI, so over
// everything). onGUI runs at least twice per frame, once with a Layout event and once with
// a Repaint event, in the order the components were created; headless too, where drawing
// is recorded but not shown. Only active and enabled components take part.
//
//   class Fader : public engine::ImmediateGui {
//     void onGUI(engine::GuiEvent& e) override { e.tint.a = alpha; e.drawRect(e.screenRect(), color); }
//   };

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/GuiEvent.hpp"

namespace engine {

class ImmediateGui : public Component {
 public:
  ImmediateGui();
  ~ImmediateGui() override;

  virtual void onGUI(GuiEvent& event) = 0;

  // Every active and enabled ImmediateGui, in creation order, held weakly so that the pass
  // survives handlers that destroy objects.
  static std::vector<std::weak_ptr<Component>> participants();
};

}  // namespace engine
