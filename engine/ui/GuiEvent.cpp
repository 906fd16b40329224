/*
 * Records tinted rectangles for the UI system to draw later.
 */
#include "engine/ui/GuiEvent.hpp"

#include <algorithm>

#include "engine/core/Screen.hpp"

namespace engine {

UiRect GuiEvent::screenRect() {
  return UiRect{glm::vec2(0.0f), glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))};
}

void GuiEvent::drawRect(const UiRect& rect, const glm::vec4& color) {
  if (type_ != GuiEventType::Repaint) return;
  // The tint is applied now, so changing it afterwards leaves recorded rectangles as they are.
  glm::vec4 c = glm::clamp(color * tint, glm::vec4(0.0f), glm::vec4(1.0f));
  if (c.a <= 0.0f) return;
  draws_.push_back(GuiDraw{rect, c});
}

}  // namespace engine
