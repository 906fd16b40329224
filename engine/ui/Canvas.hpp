#pragma once
// The root of a screen-space UI. Everything below the canvas object is laid out in canvas
// units, in a reference resolution of 1080 x 1920 that is scaled to the window.
//
// Scaling ("match"):
//   expand (default) - scale = min(screen width / 1080, screen height / 1920): the whole
//                      reference area always fits, and the extra room of a taller (or wider)
//                      screen goes to the anchors. A portrait layout keeps its full width
//                      on tall phones and is never cut off on a landscape desktop window.
//   width            - scale = screen width / 1080 (the height in units varies).
//   height           - scale = screen height / 1920 (the width in units varies).
//
// The canvas's own Transform and RectTransform are ignored: the canvas covers the screen, its
// rectangle runs from (0, 0) to size() with the origin at the lower left. Root canvases draw
// in ascending sortingOrder (creation order among equals); a disabled Canvas hides its tree.

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/UiEnums.hpp"
#include "engine/ui/UiRect.hpp"

namespace engine {

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;

  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  CanvasMatch match = CanvasMatch::Expand;
  int sortingOrder = 0;

  // Screen pixels per canvas unit for the current screen size.
  float scaleFactor() const;
  // The screen's size in canvas units.
  glm::vec2 size() const;
  // The frame of the canvas itself: rectangle (0, 0)-(size), scaled onto the screen.
  UiFrame rootFrame() const;
  // No canvas above it in the hierarchy.
  bool isRootCanvas() const;

  // Root canvases that are active and enabled, in drawing order.
  static std::vector<Canvas*> rootCanvases();

 private:
  unsigned long serial_;
};

}  // namespace engine
