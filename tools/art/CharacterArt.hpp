#pragma once
// The four painter skins. Each is modelled standing up along +y and facing -z: the painter
// turns it a quarter about x, so on the wall +y points up the wall, +z into it, and the
// camera sees the -z side. Everything stays in front of the wall (z <= 0) and inside one
// cell. The parts listed in CharacterColorController's "materials" sample one swatch of the
// colour atlas (texture scale 0.25), which shows the level's paint colour.

#include <vector>

#include "FixtureArt.hpp"

namespace art {

class CharacterArt {
 public:
  static std::vector<Asset> all();
};

}  // namespace art
