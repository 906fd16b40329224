/*
 * Counts live holds; held_ keeps a release followed by destruction from subtracting twice.
 */
#include "engine/core/RealTimePacing.hpp"

namespace engine {

RealTimePacing::Hold::Hold() { ++holds_; }

RealTimePacing::Hold::~Hold() { release(); }

void RealTimePacing::Hold::release() {
  if (!held_) return;
  held_ = false;
  --holds_;
}

}  // namespace engine
