#pragma once
// One event of the immediate-mode GUI pass. Every frame the pass sends a Layout event and
// then a Repaint event to every active ImmediateGui component. Drawing calls record
// rectangles during Repaint (and are ignored during Layout); the UI system draws them over
// everything else when it has GL, and keeps them for tests when headless.
//
// Coordinates are screen pixels with the origin at the lower left, y up, like Input.

#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/UiRect.hpp"

namespace engine {

enum class GuiEventType { Layout, Repaint };

struct GuiDraw {
  UiRect rect;      // screen pixels
  glm::vec4 color;  // final colour, tint applied, alpha clamped to 0 ... 1
};

class GuiEvent {
 public:
  explicit GuiEvent(GuiEventType type) : type_(type) {}

  GuiEventType type() const { return type_; }
  bool isRepaint() const { return type_ == GuiEventType::Repaint; }

  // Multiplies the colour of every later drawing call (reset to white for each component).
  glm::vec4 tint{1.0f};

  // The whole screen, (0, 0) to (Screen::width, Screen::height).
  static UiRect screenRect();

  // A filled rectangle in `color` times the tint.
  void drawRect(const UiRect& rect, const glm::vec4& color);

  const std::vector<GuiDraw>& draws() const { return draws_; }

 private:
  GuiEventType type_;
  std::vector<GuiDraw> draws_;
};

}  // namespace engine
