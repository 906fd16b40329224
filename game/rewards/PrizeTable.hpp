#pragma once
// The wheel's eight prizes: the coins a segment adds and the text the reward panel shows.
// Segments 0 and 2 pay the same; the mean pay of a spin is 0.1725.

#include <optional>
#include <string>

namespace game {

class PrizeTable {
 public:
  static constexpr int segments = 8;
  struct Prize {
    float coins;
    const char* text;
  };
  // The prize of segment `index`; nullopt outside 0 to 7.
  static std::optional<Prize> at(int index);
};

}  // namespace game
