#pragma once
// Groups the UI's quads into as few draw calls as drawing order allows. Quads arrive in
// drawing order, each with the key of what it needs to be drawn with (program and texture)
// and its bounds on the screen. A quad joins the latest batch with its key unless a batch
// after that one has a quad it overlaps: then moving it earlier would change which of the
// two shows on top, and it starts a batch of its own at the end. Batches are drawn in order,
// each batch's quads in the order they joined.

#include <cstdint>
#include <vector>

#include "engine/ui/UiRect.hpp"

namespace engine {

class QuadBatcher {
 public:
  // Returns the index of the batch the quad joins.
  std::size_t add(std::uint64_t key, const UiRect& screenBounds);
  void clear() { batches_.clear(); }

  std::size_t size() const { return batches_.size(); }
  std::uint64_t key(std::size_t batch) const { return batches_[batch].key; }

  // Whether two screen rectangles share any area (touching edges do not).
  static bool overlap(const UiRect& a, const UiRect& b);

 private:
  struct Batch {
    std::uint64_t key = 0;
    UiRect bounds;              // of all its quads, a quick first test
    std::vector<UiRect> quads;  // each quad's bounds
  };
  bool overlapsAny(const Batch& batch, const UiRect& r) const;

  std::vector<Batch> batches_;
};

}  // namespace engine
