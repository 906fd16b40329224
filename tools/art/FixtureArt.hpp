#pragma once
// The fixtures that stand on the walls: windows, doors and small decorations. Each one is a
// template "Fixtures/<Name>" whose root carries HouseObjectInfo with its footprint and whose
// visual parts stand inside that footprint, in the fixture's own frame: x along the columns,
// z up the wall (rows), y out of the wall. Nothing stands more than 0.3 out of the wall, and
// everything flattens onto it when its wall's decoration is scaled to 0 in y.
//
// Names follow "<Family>[_<Kind>]_<columns>x<rows>[_<Accent>]": the wall generator places
// doors ("Door...") on the bottom row, windows ("Window...") above it, and keeps one accent
// colour per wall.

#include <string>
#include <vector>

#include "Node.hpp"

namespace art {

struct Asset {
  std::string path;  // resource path, "Fixtures/Window_2x2"
  Node root;
};

class FixtureArt {
 public:
  static std::vector<Asset> all();
};

}  // namespace art
