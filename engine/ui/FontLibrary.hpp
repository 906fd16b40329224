#pragma once
// Fonts for UI text, through SDL2_ttf. A font is a resource path ("Fonts/DejaVuSans-Bold" is
// assets/Fonts/DejaVuSans-Bold.ttf); when it is not there the system's DejaVu Sans Bold is
// used instead, with one log line. Opened fonts are kept per size and outline width.
// Needs no window or GL: headless layout can measure text.

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/ui/TextBitmap.hpp"
#include "engine/ui/UiEnums.hpp"

namespace engine {

class FontLibrary {
 public:
  static FontLibrary& get();
  ~FontLibrary();

  static constexpr const char* systemFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // Renders UTF-8 text at a pixel size; with outlinePx > 0, the outline alone (the glyphs
  // grown by that many pixels). wrapWidthPx > 0 wraps at that width; line breaks always
  // break. Lines of several-line text are aligned by the alignment's horizontal part.
  // Empty text, or no usable font, gives none (a font fault is logged once).
  std::optional<TextBitmap> render(const std::string& font, int pixelSize, int outlinePx, const std::string& utf8,
                                   int wrapWidthPx, TextAlignment alignment);

  // The file used for a font resource path, or "" when neither it nor the fallback exists.
  std::string resolveFile(const std::string& font);

  // Closes every font (tests; the next render reopens them).
  void clear();

 private:
  FontLibrary() = default;
  void* open(const std::string& font, int pixelSize, int outlinePx);

  bool ttfReady_ = false;
  bool ttfFailed_ = false;
  std::map<std::string, std::string> files_;                 // resource path -> file ("" = none)
  std::map<std::tuple<std::string, int, int>, void*> fonts_;  // (file, size, outline) -> TTF_Font
};

}  // namespace engine
