#pragma once
// Rasterized text: white RGBA pixels with coverage in alpha, bottom row first (GL order),
// tinted when drawn so colour and alpha changes never re-rasterize.

#include <cstdint>
#include <vector>

namespace engine {

struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  // Coverage (alpha) at a pixel, x from the left, y from the bottom.
  std::uint8_t alphaAt(int x, int y) const {
    return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 + 3];
  }
};

}  // namespace engine
