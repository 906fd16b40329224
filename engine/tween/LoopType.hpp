#pragma once

namespace engine {

// How a tween or sequence repeats.
enum class LoopType {
  Restart,      // every repetition starts again from the start values
  Yoyo,         // every other repetition plays backwards, so it swings to and fro
  Incremental,  // every repetition starts where the last one ended and adds the same change
};

}  // namespace engine
