#pragma once
// A small software canvas for the UI textures: premultiplied float RGBA, rows top-down (like
// the PNG it becomes), y down. Shapes are given as signed distance functions in pixels
// (negative inside), which gives clean anti-aliased edges, soft shadows and outlines from
// the same description.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
struct TextBitmap;
}

namespace uiart {

using Sdf = std::function<float(glm::vec2)>;
using Paint = std::function<glm::vec4(glm::vec2)>;

class Raster {
 public:
  Raster(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Blends `paint` (straight alpha) over the canvas where `shape` is inside, with an
  // anti-aliased edge; `grow` moves the edge outwards (an outline is the shape grown).
  void fill(const Sdf& shape, const Paint& paint, float grow = 0.0f);
  void fill(const Sdf& shape, glm::vec4 color, float grow = 0.0f);
  // A soft shadow: the shape moved by `offset`, its edge blurred over `softness` pixels.
  void shadow(const Sdf& shape, glm::vec2 offset, float softness, glm::vec4 color);
  // Rasterized text (bottom row first, coverage in alpha) with its top-left corner at `at`.
  void text(const engine::TextBitmap& bitmap, glm::vec2 at, const Paint& paint);

  // Straight-alpha RGBA8, rows top-down.
  std::vector<std::uint8_t> rgba8() const;
  // The alpha at a pixel (for the tool's own checks).
  float alphaAt(int x, int y) const { return px_[index(x, y) + 3]; }
  bool writePng(const std::string& path) const;

 private:
  std::size_t index(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  }
  void blend(int x, int y, glm::vec4 straight, float coverage);

  int width_;
  int height_;
  std::vector<float> px_;
};

}  // namespace uiart
