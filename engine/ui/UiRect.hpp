#pragma once
// Rectangles and layout frames of the UI. A UiRect is axis-aligned in the space it is given
// in; a UiFrame places an element's local space (origin at its pivot, canvas units) on the
// screen (pixels, origin lower left, y up) through a 2D affine matrix, so rotation and scale
// of a UI object's Transform are part of it.

#include <glm/glm.hpp>
#include <optional>

namespace engine {

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  static UiRect fromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo, hi - lo}; }
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  bool contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

struct UiFrame {
  glm::mat3 toScreen{1.0f};  // local (canvas units, origin at the pivot) -> screen pixels
  UiRect rect;               // the element's rectangle in local space

  glm::vec2 localToScreen(glm::vec2 local) const {
    const glm::vec3 p = toScreen * glm::vec3(local, 1.0f);
    return {p.x, p.y};
  }
  // The local point under a screen point; none when the frame is collapsed (scale 0).
  std::optional<glm::vec2> screenToLocal(glm::vec2 screen) const {
    if (std::abs(glm::determinant(toScreen)) < 1e-12f) return std::nullopt;
    const glm::vec3 p = glm::inverse(toScreen) * glm::vec3(screen, 1.0f);
    return glm::vec2(p.x, p.y);
  }
  // Axis-aligned bounds of the rectangle on the screen.
  UiRect screenBounds() const {
    const glm::vec2 c[4] = {localToScreen(rect.min), localToScreen({rect.max().x, rect.min.y}),
                            localToScreen(rect.max()), localToScreen({rect.min.x, rect.max().y})};
    glm::vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    return UiRect::fromMinMax(lo, hi);
  }
};

}  // namespace engine
