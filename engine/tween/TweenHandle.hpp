#pragma once

#include <cstdint>

namespace engine {

// Names one pooled tween or sequence. The generation makes a handle to a tween that has
// completed or been killed read as gone, even after its slot is reused.
struct TweenHandle {
  static constexpr std::uint32_t noIndex = 0xffffffffu;
  std::uint32_t index = noIndex;
  std::uint32_t generation = 0;

  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;
};

}  // namespace engine
