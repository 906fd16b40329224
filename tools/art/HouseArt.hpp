#pragma once
// The house parts and the templates every wall builds from: the house body, the flat roof,
// the base slab and its shadow, the chimney, the ground with its gradient, the tile and the
// painter.

#include <vector>

#include "FixtureArt.hpp"

namespace art {

class HouseArt {
 public:
  static std::vector<Asset> all();
};

}  // namespace art
