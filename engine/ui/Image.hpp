#pragma once
// A filled shape: a rectangle, a rounded rectangle or a circle (an ellipse in a rectangle
// that is not square) in `color`, optionally textured with a PNG from assets/ ("UI/logo" is
// assets/UI/logo.png). A fill shows part of it: horizontal from the left edge, or radial
// from the top, clockwise, `fillAmount` (0 to 1) of it. The soft drop shadow is drawn under
// the shape, offset by shadowOffset and blurred over shadowSoftness (canvas units).

#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiEnums.hpp"

namespace engine {

class Image : public Graphic {
 public:
  std::string texture;  // resource path without extension; "" for a plain shape
  ImageShape shape = ImageShape::Rectangle;
  float cornerRadius = 24.0f;  // canvas units, for roundedRectangle
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;

  bool shadow = false;
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.3f};
  glm::vec2 shadowOffset{0.0f, -12.0f};
  float shadowSoftness = 18.0f;

  // fillAmount limited to 0 ... 1.
  float clampedFill() const;
  bool hitTest(glm::vec2 local, const UiRect& rect) const override;
};

}  // namespace engine
