#pragma once
// The fixture templates a wall can carry, read from the fixture folder with the engine's
// loader: the footprint comes from the root's HouseObjectInfo, the family and the accent
// from the name, "<Family>[_<Kind>]_<columns>x<rows>[_<Accent>]" ("Door_1x2",
// "Window_Shutters_3x2_Coral"). A name whose size disagrees with its HouseObjectInfo is
// reported, so the generator never places a fixture by a wrong footprint.

#include <string>
#include <vector>

#include "FixtureKind.hpp"

namespace walls {

class FixtureCatalog {
 public:
  // Every template of `folder` ("Fixtures"); faults go to `errors`, one line each.
  static FixtureCatalog load(const std::string& folder, std::vector<std::string>& errors);

  const std::vector<FixtureKind>& kinds() const { return kinds_; }
  std::vector<const FixtureKind*> family(FixtureFamily f) const;
  // The accent names in first-seen order.
  const std::vector<std::string>& accents() const { return accents_; }
  const FixtureKind* findByName(const std::string& name) const;

 private:
  std::vector<FixtureKind> kinds_;
  std::vector<std::string> accents_;
};

}  // namespace walls
