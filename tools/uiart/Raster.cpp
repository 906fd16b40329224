/*
 * Paints shapes and text into a float canvas and converts it to 8-bit pixels. The fill, shadow and
 * text methods each work out a coverage per pixel and hand it to blend, which composites over what
 * is already there, so later calls cover earlier ones. The canvas stays premultiplied until rgba8
 * divides the alpha back out for writePng.
 */
#include "Raster.hpp"

#include <algorithm>

#include "engine/core/PixelBuffer.hpp"
#include "engine/platform/Window.hpp"
#include "engine/ui/TextBitmap.hpp"

namespace uiart {

Raster::Raster(int width, int height)
    : width_(width),
      height_(height),
      px_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f) {}

// Does no bounds check, so callers must pass a pixel on the canvas. Half-transparent red over
// opaque white gives red 1, green and blue 0.5, alpha 1.
void Raster::blend(int x, int y, glm::vec4 c, float coverage) {
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  float* p = &px_[index(x, y)];
  for (int i = 0; i < 3; ++i) p[i] = c[i] * a + p[i] * (1.0f - a);
  p[3] = a + p[3] * (1.0f - a);
}

void Raster::fill(const Sdf& shape, const Paint& paint, float grow) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float d = shape(p) - grow;
      // A one-pixel ramp centred on the edge: a pixel centre 0.2 outside gets 0.3, one on the edge
      // 0.5, and one half a pixel inside is full.
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage > 0.0f) blend(x, y, paint(p), coverage);
    }
  }
}

void Raster::fill(const Sdf& shape, glm::vec4 color, float grow) {
  fill(
      shape, [color](glm::vec2) { return color; }, grow);
}

void Raster::shadow(const Sdf& shape, glm::vec2 offset, float softness, glm::vec4 color) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Moving the sample point back by the offset moves the shape forward by it.
      const glm::vec2 p = glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - offset;
      const float d = shape(p);
      // The fade runs from softness inside the edge to softness outside, with half coverage on the
      // edge. Softness must be above zero, as smoothstep needs two distinct edges.
      const float coverage = 1.0f - glm::smoothstep(-softness, softness, d);
      if (coverage > 0.0f) blend(x, y, color, coverage);
    }
  }
}

void Raster::text(const engine::TextBitmap& bm, glm::vec2 at, const Paint& paint) {
  const int ox = static_cast<int>(at.x), oy = static_cast<int>(at.y);
  for (int row = 0; row < bm.height; ++row) {
    const int y = oy + (bm.height - 1 - row);  // the bitmap's bottom row comes first
    if (y < 0 || y >= height_) continue;
    for (int col = 0; col < bm.width; ++col) {
      const int x = ox + col;
      if (x < 0 || x >= width_) continue;
      const float coverage = static_cast<float>(bm.alphaAt(col, row)) / 255.0f;
      if (coverage > 0.0f) blend(x, y, paint({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), coverage);
    }
  }
}

std::vector<std::uint8_t> Raster::rgba8() const {
  std::vector<std::uint8_t> out(px_.size());
  for (std::size_t i = 0; i < px_.size(); i += 4) {
    const float a = px_[i + 3];
    for (std::size_t k = 0; k < 3; ++k) {
      // Undoes the premultiplication; the threshold avoids dividing by zero on empty pixels. A
      // stored 0.25 at alpha 0.5 becomes 0.5, written as 128.
      const float straight = a > 1e-6f ? px_[i + k] / a : 0.0f;
      out[i + k] = static_cast<std::uint8_t>(std::clamp(straight, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    out[i + 3] = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  return out;
}

bool Raster::writePng(const std::string& path) const {
  engine::PixelBuffer pixels;
  pixels.width = width_;
  pixels.height = height_;
  pixels.rgba = rgba8();
  return engine::Window::writePng(path, pixels);
}

}  // namespace uiart
