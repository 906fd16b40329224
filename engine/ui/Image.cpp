#include "engine/ui/Image.hpp"

#include <algorithm>

namespace engine {

float Image::clampedFill() const { return std::clamp(fillAmount, 0.0f, 1.0f); }

bool Image::hitTest(glm::vec2 local, const UiRect& rect) const {
  if (!rect.contains(local)) return false;
  if (shape != ImageShape::Circle) return true;
  // Round buttons catch only their disc, not the corners of their rectangle.
  const glm::vec2 half = rect.size * 0.5f;
  if (half.x <= 0.0f || half.y <= 0.0f) return false;
  const glm::vec2 q = (local - rect.center()) / half;
  return glm::dot(q, q) <= 1.0f;
}

}  // namespace engine
