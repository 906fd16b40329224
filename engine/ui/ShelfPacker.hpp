#pragma once
// Places rectangles in a square page row by row ("shelves"), each kept `padding` texels
// from its neighbours and from the page's edges, so that filtering at a rectangle's border
// only ever reads the empty gap. Nothing is freed one by one: when a rectangle no longer
// fits, the owner starts the page over with reset().

#include <optional>

namespace engine {

struct PackedSlot {
  int x = 0, y = 0, width = 0, height = 0;
};

class ShelfPacker {
 public:
  explicit ShelfPacker(int size = 0, int padding = 2) : size_(size), padding_(padding) { reset(size); }

  // A place for a width x height rectangle, or nothing when the page has no room left.
  std::optional<PackedSlot> allocate(int width, int height);
  // Empties the page, optionally at a new size.
  void reset(int size);
  void reset() { reset(size_); }

  int size() const { return size_; }
  int padding() const { return padding_; }
  // Whether a rectangle this large could fit in an empty page of the given size.
  bool fitsEmpty(int width, int height, int size) const {
    return width > 0 && height > 0 && width + 2 * padding_ <= size && height + 2 * padding_ <= size;
  }

 private:
  int size_;
  int padding_;
  int shelfY_ = 0;       // where the current shelf starts
  int shelfHeight_ = 0;  // its tallest rectangle so far, with the gap above it
  int cursorX_ = 0;      // where the next rectangle on it goes
};

}  // namespace engine
