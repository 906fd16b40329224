#pragma once
// RGBA8 pixels read back from a frame. Rows are stored top-down, as in a PNG file: row 0 is
// the top of the screen. `at` takes y from the top; `atScreen` takes y from the bottom, the
// way Input and Screen measure positions.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top-down

  bool empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
  glm::u8vec4 at(int x, int yFromTop) const {
    const auto i =
        (static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
  glm::u8vec4 atScreen(int x, int yFromBottom) const { return at(x, height - 1 - yFromBottom); }
};

}  // namespace engine
