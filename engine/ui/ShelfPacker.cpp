#include "engine/ui/ShelfPacker.hpp"

#include <algorithm>

namespace engine {

void ShelfPacker::reset(int size) {
  size_ = size;
  // The page's first row and column keep a gap of their own from the edge.
  shelfY_ = cursorX_ = padding_;
  shelfHeight_ = 0;
}

std::optional<PackedSlot> ShelfPacker::allocate(int width, int height) {
  if (!fitsEmpty(width, height, size_)) return std::nullopt;
  // Every rectangle owns the gap to its right and above it.
  const int w = width + padding_, h = height + padding_;
  if (cursorX_ + w > size_) {
    // A new shelf above the current one.
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
    cursorX_ = padding_;
  }
  if (shelfY_ + h > size_) return std::nullopt;
  PackedSlot slot{cursorX_, shelfY_, width, height};
  cursorX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return slot;
}

}  // namespace engine
