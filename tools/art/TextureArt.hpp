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
  static engine::PixelBuffer softShadow(int size);
  static engine::PixelBuffer glowGradient(int width, int height);

  static std::vector<Image> all();
};

}  // namespace art
