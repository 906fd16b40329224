/*
 * Turns a label's fields into bitmaps on demand. raster() reduces them to a key in whole pixels
 * and asks FontLibrary only when that key differs from the kept one. preferredSize() reads the
 * same cache, so a label measured and then drawn at one scale and width is rasterized once.
 */
#include "engine/ui/Text.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiLayout.hpp"

namespace engine {

namespace {
std::uint64_t nextTextSerial = 1;
// Counted across all labels, so no two rasters share a version; 0 stays for a Raster not filled
// yet.
std::uint64_t nextRasterVersion = 1;
}  // namespace

Text::Text() : serial_(nextTextSerial++) {}

const Text::Raster& Text::raster(float pixelsPerUnit, float wrapWidthUnits) {
  Key k;
  k.text = text;
  k.font = font;
  k.pixelSize = static_cast<int>(std::lround(fontSize * pixelsPerUnit));
  // A thin outline keeps at least one pixel: 0.2 units at a scale of 1.5 would round to 0, which
  // means none.
  k.outlinePx = outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(outlineWidth * pixelsPerUnit))) : 0;
  k.wrapPx = wrap ? std::max(1, static_cast<int>(std::lround(wrapWidthUnits * pixelsPerUnit))) : 0;
  k.alignment = alignment;
  if (key_ && *key_ == k) return raster_;

  auto& fonts = FontLibrary::get();
  raster_.fill = fonts.render(font, k.pixelSize, 0, text, k.wrapPx, alignment);
  raster_.outline =
      k.outlinePx > 0 ? fonts.render(font, k.pixelSize, k.outlinePx, text, k.wrapPx, alignment) : std::nullopt;
  raster_.outlinePx = k.outlinePx;
  raster_.pixelsPerUnit = pixelsPerUnit;
  raster_.version = nextRasterVersion++;
  key_ = std::move(k);
  return raster_;
}

glm::vec2 Text::preferredSize() {
  const Canvas* canvas = UiLayout::rootCanvasOf(gameObject());
  const float ppu = canvas ? canvas->scaleFactor() : 1.0f;
  const auto f = RectTransform::frameOf(gameObject());
  const Raster& r = raster(ppu, f ? f->rect.size.x : 0.0f);
  if (!r.fill) return glm::vec2(0.0f);
  return glm::vec2(static_cast<float>(r.fill->width), static_cast<float>(r.fill->height)) / ppu;
}

}  // namespace engine
