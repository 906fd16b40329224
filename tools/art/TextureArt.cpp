#include "TextureArt.hpp"

#include <algorithm>
#include <cmath>

#include "Palette.hpp"
#include "game/state/Var.hpp"

namespace art {

namespace {

// Clamping first makes out-of-range values saturate instead of wrapping; 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Does no bounds check: x and y must lie inside the image. In one 256 wide, pixel (2, 1) starts at
// byte (256 + 2) * 4 = 1032.
void put(engine::PixelBuffer& img, int x, int yFromTop, glm::vec4 c) {
  const auto i =
      (static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) * 4;
  img.rgba[i] = byte(c.r);
  img.rgba[i + 1] = byte(c.g);
  img.rgba[i + 2] = byte(c.b);
  img.rgba[i + 3] = byte(c.a);
}

engine::PixelBuffer blank(int w, int h) {
  engine::PixelBuffer img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
  return img;
}

}  // namespace

engine::PixelBuffer TextureArt::characterAtlas(int size) {
  using game::Var;
  // Swatch column and row counted from the lower left, as texture offsets are.
  struct Swatch {
    int column, row;
    Var::WALL_PAINT paint;
  };
  const Swatch swatches[] = {
      {0, 3, Var::ROSE}, {1, 3, Var::RED}, {2, 3, Var::SKY_BLUE}, {3, 3, Var::VIOLET}, {0, 2, Var::GREEN}};
  engine::PixelBuffer img = blank(size, size);
  // `size` must be at least 4, or the divisions by `cell` fail. At 256 a cell is 64 pixels, so y =
  // 0 falls in row 3 and y = 255 in row 0.
  const int cell = size / 4;
  for (int y = 0; y < size; ++y) {
    const int rowFromBottom = (size - 1 - y) / cell;
    for (int x = 0; x < size; ++x) {
      const int column = x / cell;
      glm::vec4 c = Palette::neutral;
      for (const auto& s : swatches)
        if (s.column == column && s.row == rowFromBottom) c = Var::getPainterColor(s.paint);
      put(img, x, y, c);
    }
  }
  return img;
}

engine::PixelBuffer TextureArt::softSquare(int size, float inner, float corner) {
  engine::PixelBuffer img = blank(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance from a rounded square that fills `inner` of the image, in units of the
      // half-size: 0 inside it, 1 at the image's edge.
      const float u = std::abs((static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f);
      const float v = std::abs((static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f);
      const float dx = std::max(u - (inner - corner), 0.0f), dy = std::max(v - (inner - corner), 0.0f);
      const float d = std::max(std::sqrt(dx * dx + dy * dy) - corner, 0.0f) / (1.0f - inner);
      const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
      put(img, x, y, {1.0f, 1.0f, 1.0f, t * t * (3.0f - 2.0f * t)});
    }
  }
  return img;
}

engine::PixelBuffer TextureArt::softShadow(int size) { return softSquare(size, 0.72f, 0.12f); }

// The painter's halo must be dark right where the painter's outline ends, close to the edge
// of its cell: a core of 90 % of the half-size with well-rounded corners and a short fade.
engine::PixelBuffer TextureArt::painterHalo(int size) { return softSquare(size, 0.9f, 0.35f); }

engine::PixelBuffer TextureArt::glowGradient(int width, int height) {
  engine::PixelBuffer img = blank(width, height);
  for (int y = 0; y < height; ++y) {
    // v runs from 0 at the bottom to 1 at the top.
    const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    // The alpha is near 0.9 at the bottom, about 0.3 at half height and close to 0 at the top.
    const float a = std::pow(1.0f - v, 1.6f) * 0.9f;
    for (int x = 0; x < width; ++x) put(img, x, y, {1.0f, 1.0f, 1.0f, a});
  }
  return img;
}

std::vector<Image> TextureArt::all() {
  return {
      {"Textures/CharacterAtlas", characterAtlas(256)},
      {"Textures/SoftShadow", softShadow(128)},
      {"Textures/PainterHalo", painterHalo(128)},
      {"Textures/GlowGradient", glowGradient(4, 128)},
  };
}

}  // namespace art
