#pragma once
// The report of the shipped walls, as Markdown: per size folder the minimal moves and the
// swipers' finish counts of every template, the fixed levels' curve, the mean of a
// generated house, and the walls that share a fixture pattern. Also the figures the wall
// check judges the curve by, from the same facts.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "DifficultyCurve.hpp"
#include "WallInspector.hpp"

namespace walls {

class WallReport {
 public:
  // `prefix` is the walls folder as a resource path ("Walls"): the fixed levels' paths are
  // looked up under it. The facts come in listing order (natural order per folder).
  static std::string markdown(const std::vector<WallFacts>& walls, const std::string& prefix = "Walls");

  // Each fixed level's four walls' minimal moves together (a missing wall counts 0).
  static std::array<int, DifficultyCurve::levels> fixedLevelMoves(const std::vector<WallFacts>& walls,
                                                                  const std::string& prefix = "Walls");
  // The mean minimal moves of a house generated for `level` (DifficultyCurve), or nullopt
  // when a folder it can draw from is missing.
  static std::optional<double> generatedHouseMoves(const std::vector<WallFacts>& walls, const std::string& prefix,
                                                   int level);
};

}  // namespace walls
