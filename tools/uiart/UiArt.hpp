#pragma once
// The game's generated UI textures, each drawn from shapes and the UI font. Every one is a
// function of nothing: the same build always draws the same pixels.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Raster.hpp"

namespace uiart {

struct ArtPiece {
  std::string name;  // file name, without ".png"
  std::string what;
  // Empty when a font needed for it is missing (the reason goes to the log).
  std::function<std::optional<Raster>()> draw;
};

// Every texture the screens use (written into assets/UI).
const std::vector<ArtPiece>& artPieces();
// The application's icon at the sizes a desktop's icon theme and a phone's home screen ask
// for, as the web app and the package ship them (written into dist/icons).
const std::vector<ArtPiece>& iconPieces();

}  // namespace uiart
