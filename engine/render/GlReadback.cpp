/*
 * Reads the bound framebuffer as RGBA bytes and copies the rows in reverse order, so the result
 * starts with the top row; a size without area gives an empty buffer.
 */
#include "engine/render/GlReadback.hpp"

#include "engine/render/Gl.hpp"

#include <algorithm>

namespace engine {

PixelBuffer readGlFramebuffer(glm::ivec2 size) {
  PixelBuffer out;
  if (size.x <= 0 || size.y <= 0) return out;
  out.width = size.x;
  out.height = size.y;
  const auto rowBytes = static_cast<std::size_t>(size.x) * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(size.y));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  out.rgba.resize(bottomUp.size());
  for (int y = 0; y < size.y; ++y) {
    // With a height of 3, output row 0 copies GL row 2.
    std::copy_n(bottomUp.data() + static_cast<std::size_t>(size.y - 1 - y) * rowBytes, rowBytes,
                out.rgba.data() + static_cast<std::size_t>(y) * rowBytes);
  }
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return out;
}

}  // namespace engine
