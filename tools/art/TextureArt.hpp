#pragma once
// The images the content samples, drawn pixel by pixel: the skins' 4 x 4 colour atlas, the
// soft shadow under the house base and the vertical glow of the ground's gradient.

#include <string>
#include <vector>

#include "engine/core/PixelBuffer.hpp"

namespace art {

struct Image {
  std::string path;  // resource path without ".png"
  engine::PixelBuffer pixels;
};

class TextureArt {
 public:
  // The swatch at texture offset (u, v) from the lower left shows the painter colour of the
  // paint type the game assigns to that offset; the others are neutral.
  static engine::PixelBuffer characterAtlas(int size);
  // A white square whose alpha is 1 inside a rounded square filling `inner` of the
  // half-size (corners of radius `corner`) and fades smoothly to 0 at the image's edge.
  static engine::PixelBuffer softSquare(int size, float inner, float corner);
  static engine::PixelBuffer softShadow(int size);
  static engine::PixelBuffer painterHalo(int size);
  static engine::PixelBuffer glowGradient(int width, int height);

  static std::vector<Image> all();
};

}  // namespace art
