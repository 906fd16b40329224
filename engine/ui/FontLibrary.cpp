#include "engine/ui/FontLibrary.hpp"

// The rasterizer is compiled into this file alone, with internal linkage.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace engine {

struct FontLibrary::Face {
  std::string bytes;  // stb_truetype reads the tables in place
  stbtt_fontinfo info{};
};

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

// UTF-8 to code points; a byte that does not start or continue a valid sequence (overlong,
// surrogate, beyond U+10FFFF, cut short) becomes U+FFFD and decoding goes on after it.
std::u32string decodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    int extra = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    if ((b & 0xE0) == 0xC0) {
      extra = 1, c = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, c = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, c = b & 0x07, least = 0x10000;
    } else {
      out.push_back(replacementCharacter);
      ++i;
      continue;
    }
    bool ok = i + static_cast<std::size_t>(extra) < n;
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char cont = p[i + static_cast<std::size_t>(k)];
      if ((cont & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cont & 0x3F);
    }
    if (!ok || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(replacementCharacter);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

bool isNewline(char32_t c) { return c == U'\n' || c == U'\r'; }
bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// One font at one pixel size.
struct Sizing {
  const stbtt_fontinfo* info = nullptr;
  float scale = 1.0f;
  int ascent = 0;      // pixels from the top of a line to its baseline
  int fontHeight = 0;  // ascent plus descent
  int lineSkip = 0;    // from one line's top to the next one's
};

Sizing sizingFor(const stbtt_fontinfo& info, int pixelSize) {
  Sizing s;
  s.info = &info;
  s.scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  s.ascent = static_cast<int>(std::ceil(static_cast<float>(ascent) * s.scale));
  s.fontHeight = static_cast<int>(std::ceil(static_cast<float>(ascent - descent) * s.scale));
  s.lineSkip = static_cast<int>(std::ceil(static_cast<float>(ascent - descent + gap) * s.scale));
  return s;
}

// A line set out from a pen starting at 0: each glyph's pen position, and how far ink and
// advances reach left (<= 0) and right of the start.
struct LineLayout {
  struct Placed {
    int glyph;
    float pen;
  };
  std::vector<Placed> glyphs;
  int left = 0;
  int right = 0;
  int width() const { return right - left; }
};

LineLayout layOut(const Sizing& s, std::u32string_view text) {
  LineLayout line;
  float pen = 0.0f;
  int previous = -1;
  float reach = 0.0f;
  for (const char32_t c : text) {
    const int glyph = stbtt_FindGlyphIndex(s.info, static_cast<int>(c));
    if (previous >= 0) pen += s.scale * static_cast<float>(stbtt_GetGlyphKernAdvance(s.info, previous, glyph));
    line.glyphs.push_back({glyph, pen});
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const float whole = std::floor(pen);
    stbtt_GetGlyphBitmapBoxSubpixel(s.info, glyph, s.scale, s.scale, pen - whole, 0.0f, &x0, &y0, &x1, &y1);
    if (x1 > x0) {
      line.left = std::min(line.left, static_cast<int>(whole) + x0);
      reach = std::max(reach, whole + static_cast<float>(x1));
    }
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(s.info, glyph, &advance, &bearing);
    pen += std::round(s.scale * static_cast<float>(advance));
    previous = glyph;
  }
  line.right = static_cast<int>(std::ceil(std::max(reach, pen)));
  return line;
}

std::u32string_view trimmed(std::u32string_view line) {
  while (!line.empty() && isSpace(line.back())) line.remove_suffix(1);
  return line;
}

// Breaks a paragraph (no line breaks in it) into lines no wider than `width`: at spaces where
// it can, inside a word that alone is wider. The spaces at a break are dropped.
void wrapParagraph(const Sizing& s, std::u32string_view paragraph, int width, std::vector<std::u32string>& lines) {
  std::size_t start = 0;
  while (start < paragraph.size() && isSpace(paragraph[start])) ++start;
  if (start == paragraph.size()) {
    lines.emplace_back();
    return;
  }
  while (start < paragraph.size()) {
    std::size_t end = start;        // the line so far is [start, end)
    std::size_t lastBreak = start;  // end of the last whole word that fits
    while (end < paragraph.size()) {
      std::size_t next = end;
      while (next < paragraph.size() && isSpace(paragraph[next])) ++next;
      while (next < paragraph.size() && !isSpace(paragraph[next])) ++next;
      if (layOut(s, trimmed(paragraph.substr(start, next - start))).width() > width) break;
      end = next;
      lastBreak = next;
    }
    if (lastBreak == start) {
      // Not even the first word fits: take as many of its characters as fit, at least one.
      std::size_t cut = start + 1;
      while (cut < paragraph.size() && !isSpace(paragraph[cut]) &&
             layOut(s, paragraph.substr(start, cut + 1 - start)).width() <= width)
        ++cut;
      lastBreak = cut;
    }
    lines.emplace_back(trimmed(paragraph.substr(start, lastBreak - start)));
    start = lastBreak;
    while (start < paragraph.size() && isSpace(paragraph[start])) ++start;
  }
}

std::vector<std::u32string> splitLines(const Sizing& s, const std::u32string& text, int wrapWidth) {
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !isNewline(text[i])) continue;
    const std::u32string_view paragraph(text.data() + start, i - start);
    if (wrapWidth > 0) {
      wrapParagraph(s, paragraph, wrapWidth, lines);
    } else {
      lines.emplace_back(paragraph);
    }
    // "\r\n" is one break.
    if (i + 1 < text.size() && text[i] == U'\r' && text[i + 1] == U'\n') ++i;
    start = i + 1;
  }
  return lines;
}

int horizontalPart(TextAlignment alignment) { return static_cast<int>(alignment) % 3; }  // 0 left, 1 centre, 2 right

// The glyphs grown by `radius` pixels: each output pixel takes the strongest coverage within
// the radius, faded over the last pixel of the round edge, which is how a stroked outline
// with round joins looks. The output is `radius` pixels larger on every side.
std::vector<std::uint8_t> grow(const std::vector<std::uint8_t>& coverage, int width, int height, int radius) {
  const int w = width + 2 * radius, h = height + 2 * radius;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  // The disk's weights, one per offset.
  const int side = 2 * radius + 1;
  std::vector<float> weight(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
      weight[static_cast<std::size_t>((dy + radius) * side + dx + radius)] =
          std::clamp(static_cast<float>(radius) + 0.5f - d, 0.0f, 1.0f);
    }
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t c =
          coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      if (c == 0) continue;
      for (int dy = -radius; dy <= radius; ++dy) {
        std::uint8_t* row = out.data() + static_cast<std::size_t>(y + radius + dy) * static_cast<std::size_t>(w);
        const float* wrow = weight.data() + static_cast<std::size_t>((dy + radius) * side);
        for (int dx = -radius; dx <= radius; ++dx) {
          const float f = wrow[dx + radius];
          if (f <= 0.0f) continue;
          const auto v = static_cast<std::uint8_t>(std::lround(static_cast<float>(c) * f));
          std::uint8_t& o = row[x + radius + dx];
          if (v > o) o = v;
        }
      }
    }
  }
  return out;
}

}  // namespace

FontLibrary& FontLibrary::get() {
  static FontLibrary lib;
  return lib;
}

FontLibrary::~FontLibrary() = default;

void FontLibrary::clear() {
  faces_.clear();
  files_.clear();
}

std::string FontLibrary::resolveFile(const std::string& font) {
  if (auto it = files_.find(font); it != files_.end()) return it->second;
  std::string file;
  if (auto p = Resources::resolve(font, ".ttf")) {
    file = p->string();
  } else if (std::filesystem::exists(systemFallback)) {
    file = systemFallback;
    Log::warning("ui", "font \"" + font + "\" is not in assets; using " + file);
  } else {
    Log::error("ui", "font \"" + font + "\" is not in assets and " + std::string(systemFallback) +
                         " is missing; text is not drawn");
  }
  files_[font] = file;
  return file;
}

const FontLibrary::Face* FontLibrary::open(const std::string& font) {
  const std::string file = resolveFile(font);
  if (file.empty()) return nullptr;
  if (auto it = faces_.find(file); it != faces_.end()) return it->second.get();
  // A failure is kept too, so it is reported once.
  auto& slot = faces_[file];
  auto face = std::make_unique<Face>();
  // The whole file is kept: the font's tables are read where they lie.
  {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    face->bytes = std::move(bytes).str();
  }
  const auto* data = reinterpret_cast<const unsigned char*>(face->bytes.data());
  const int offset = face->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, data, offset)) {
    Log::error("ui", "cannot open font " + file + ": " +
                         (face->bytes.empty() ? "the file cannot be read" : "not a TrueType font"));
    return nullptr;
  }
  slot = std::move(face);
  return slot.get();
}

std::optional<TextBitmap> FontLibrary::render(const std::string& font, int pixelSize, int outlinePx,
                                              const std::string& utf8, int wrapWidthPx, TextAlignment alignment) {
  if (utf8.empty() || pixelSize <= 0) return std::nullopt;
  const Face* face = open(font);
  if (!face) return std::nullopt;

  const Sizing s = sizingFor(face->info, pixelSize);
  const std::vector<std::u32string> lines = splitLines(s, decodeUtf8(utf8), std::max(wrapWidthPx, 0));
  std::vector<LineLayout> laid;
  laid.reserve(lines.size());
  int widest = 0;
  for (const auto& line : lines) {
    laid.push_back(layOut(s, trimmed(line)));
    widest = std::max(widest, laid.back().width());
  }
  int width = std::max(widest, 1);
  if (wrapWidthPx > 0) {
    // Wrapped text is as wide as its wrap, so lines align within it; one short line set left
    // keeps its own width.
    width = lines.size() <= 1 && horizontalPart(alignment) == 0 ? std::min(wrapWidthPx, width) : wrapWidthPx;
  }
  const int height = std::max(s.fontHeight, s.lineSkip) + s.lineSkip * (static_cast<int>(lines.size()) - 1);

  // Coverage, rows top-down while drawing.
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  std::vector<unsigned char> glyphPixels;
  for (std::size_t i = 0; i < laid.size(); ++i) {
    const LineLayout& line = laid[i];
    const int part = horizontalPart(alignment);
    int offset = part == 0 ? 0 : part == 1 ? (width - line.width()) / 2 : width - line.width();
    offset = std::max(offset, 0) - line.left;
    const int baseline = s.ascent + s.lineSkip * static_cast<int>(i);
    for (const auto& placed : line.glyphs) {
      const float whole = std::floor(placed.pen);
      const float shift = placed.pen - whole;
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      stbtt_GetGlyphBitmapBoxSubpixel(s.info, placed.glyph, s.scale, s.scale, shift, 0.0f, &x0, &y0, &x1, &y1);
      const int gw = x1 - x0, gh = y1 - y0;
      if (gw <= 0 || gh <= 0) continue;
      glyphPixels.assign(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh), 0);
      stbtt_MakeGlyphBitmapSubpixel(s.info, glyphPixels.data(), gw, gh, gw, s.scale, s.scale, shift, 0.0f,
                                    placed.glyph);
      const int left = offset + static_cast<int>(whole) + x0;
      const int top = baseline + y0;
      for (int y = std::max(0, -top); y < gh && top + y < height; ++y) {
        for (int x = std::max(0, -left); x < gw && left + x < width; ++x) {
          std::uint8_t& o = coverage[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(width) +
                                     static_cast<std::size_t>(left + x)];
          o = std::max<std::uint8_t>(
              o, glyphPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(gw) + static_cast<std::size_t>(x)]);
        }
      }
    }
  }

  int outWidth = width, outHeight = height;
  if (outlinePx > 0) {
    coverage = grow(coverage, width, height, outlinePx);
    outWidth += 2 * outlinePx;
    outHeight += 2 * outlinePx;
  }

  TextBitmap bm;
  bm.width = outWidth;
  bm.height = outHeight;
  bm.rgba.assign(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight) * 4, 255);
  for (int y = 0; y < outHeight; ++y) {
    // Drawn top-down; GL textures start at the bottom row.
    const std::uint8_t* src = coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(outWidth);
    std::uint8_t* dst =
        bm.rgba.data() + static_cast<std::size_t>(outHeight - 1 - y) * static_cast<std::size_t>(outWidth) * 4;
    for (int x = 0; x < outWidth; ++x) dst[x * 4 + 3] = src[x];
  }
  return bm;
}

}  // namespace engine
