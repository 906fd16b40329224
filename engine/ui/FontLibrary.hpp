#pragma once
// Fonts for UI text, rasterized by our own code over stb_truetype, so the desktop and the
// browser draw the same pixels. A font is a resource path ("Fonts/DejaVuSans-Bold" is
// assets/Fonts/DejaVuSans-Bold.ttf); when it is not there the system's DejaVu Sans Bold is used
// instead, with one log line. A font file is read once and kept. Needs no window or GL:
// headless layout can measure text.
//
// The metrics follow the usual TrueType layout: the pixel size is the em square; a line is
// the font's ascent plus descent plus line gap high (rounded up), and lines follow each other
// at that step; the baseline of the first line is the ascent (rounded up) below the top.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/TextBitmap.hpp"
#include "engine/ui/UiEnums.hpp"

namespace engine {

class FontLibrary {
 public:
  static FontLibrary& get();
  ~FontLibrary();

  static constexpr const char* systemFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // Renders UTF-8 text at a pixel size; with outlinePx > 0, the outline alone: the glyphs grown
  // by that many pixels all round, in a bitmap that many pixels larger on every side, so that
  // drawn outlinePx down and left of the fill it rings it. wrapWidthPx > 0 wraps at spaces to
  // that width (a word longer than the width breaks inside it) and the bitmap is that wide;
  // line breaks always break. Lines are aligned by the alignment's horizontal part. Bytes that
  // are not UTF-8 draw as U+FFFD. Empty text, or no usable font, gives none (a font fault is
  // logged once).
  std::optional<TextBitmap> render(const std::string& font, int pixelSize, int outlinePx, const std::string& utf8,
                                   int wrapWidthPx, TextAlignment alignment);

  // The file used for a font resource path, or "" when neither it nor the fallback exists.
  std::string resolveFile(const std::string& font);

  // Forgets every font (tests; the next render reads them again).
  void clear();

  struct Face;  // a font file's bytes and its parsed tables

 private:
  FontLibrary() = default;
  const Face* open(const std::string& font);

  std::map<std::string, std::string> files_;            // resource path -> file ("" = none)
  std::map<std::string, std::unique_ptr<Face>> faces_;  // file -> face (nullptr: unreadable)
};

}  // namespace engine
