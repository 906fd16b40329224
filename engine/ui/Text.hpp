#pragma once
// A text label drawn by FontLibrary: UTF-8 text in a font size given in canvas units, placed
// in its rectangle by `alignment`. An outline (outlineWidth canvas units, in outlineColor)
// is drawn around the glyphs and an optional drop shadow under them; bold white text with a
// dark outline is the game's look. With `wrap` the text breaks at the rectangle's width;
// line breaks ("\n") always break.
//
// The text is rasterized at the canvas's pixel scale and the result is kept until the text,
// the font, its size, the outline or the wrap width changes; colour and alpha changes are
// free.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextBitmap.hpp"
#include "engine/ui/UiEnums.hpp"

namespace engine {

class Text : public Graphic {
 public:
  Text();

  std::string text;
  std::string font = "Fonts/DejaVuSans-Bold";
  float fontSize = 48.0f;  // canvas units
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool wrap = false;

  float outlineWidth = 0.0f;  // canvas units; 0 draws no outline
  glm::vec4 outlineColor{0.12f, 0.12f, 0.18f, 1.0f};
  bool shadow = false;
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.35f};
  glm::vec2 shadowOffset{0.0f, -5.0f};

  // The rasterized glyphs and outline for a canvas scale (pixels per unit) and a wrap width
  // in canvas units; `version` changes whenever they were rasterized anew.
  struct Raster {
    std::optional<TextBitmap> fill;
    std::optional<TextBitmap> outline;
    int outlinePx = 0;
    float pixelsPerUnit = 1.0f;
    std::uint64_t version = 0;
  };
  const Raster& raster(float pixelsPerUnit, float wrapWidthUnits);

  // The size the text takes at its canvas's current scale, in canvas units (0, 0 when empty
  // or not under a canvas).
  glm::vec2 preferredSize();

  // Unique per Text for the life of the process (keys the renderer's texture cache).
  std::uint64_t serial() const { return serial_; }

 private:
  struct Key {
    std::string text, font;
    int pixelSize = 0, outlinePx = 0, wrapPx = 0;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool operator==(const Key&) const = default;
  };
  std::uint64_t serial_;
  std::optional<Key> key_;
  Raster raster_;
};

}  // namespace engine
