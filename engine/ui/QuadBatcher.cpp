/*
 * Searches the batches from newest to oldest for a matching key and gives up at the first one the
 * quad overlaps.
 */
#include "engine/ui/QuadBatcher.hpp"

#include <algorithm>

namespace engine {

bool QuadBatcher::overlap(const UiRect& a, const UiRect& b) {
  const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
  return lo.x < hi.x && lo.y < hi.y;
}

bool QuadBatcher::overlapsAny(const Batch& batch, const UiRect& r) const {
  // The bounds may span gaps between quads, so a hit still needs the test per quad.
  if (!overlap(batch.bounds, r)) return false;
  return std::any_of(batch.quads.begin(), batch.quads.end(), [&](const UiRect& q) { return overlap(q, r); });
}

std::size_t QuadBatcher::add(std::uint64_t key, const UiRect& screenBounds) {
  std::size_t target = batches_.size();
  for (std::size_t i = batches_.size(); i-- > 0;) {
    // The key is tested before the overlap, because quads inside one batch keep their order and
    // may overlap.
    if (batches_[i].key == key) {
      target = i;
      break;
    }
    if (overlapsAny(batches_[i], screenBounds)) break;
  }
  if (target == batches_.size()) {
    batches_.push_back(Batch{key, screenBounds, {}});
  } else {
    Batch& b = batches_[target];
    b.bounds =
        UiRect::fromMinMax(glm::min(b.bounds.min, screenBounds.min), glm::max(b.bounds.max(), screenBounds.max()));
  }
  batches_[target].quads.push_back(screenBounds);
  return target;
}

}  // namespace engine
