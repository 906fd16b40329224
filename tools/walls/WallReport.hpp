#pragma once
// The report of the shipped walls, as Markdown: per size folder the minimal moves and the
// swipers' finish counts of every template, the fixed levels' curve, the mean of a
// generated house, and the walls that share a fixture pattern. Also the figures the wall
// check judges the curve by, from the same facts.

#include <array>
#include <map>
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
  // Per folder label ("4x5", "4x5/filled"), the templates generated houses draw from, as
  // HouseDraws describes them ("1-7").
  using DrawnSets = std::map<std::string, std::string>;
  static DrawnSets drawnSets(const std::vector<WallFacts>& walls, const std::string& prefix = "Walls");
  // The sets a report was made with (its "Templates houses draw" table), or nullopt when the
  // text has no such table (a report from before it, or none at all).
  static std::optional<DrawnSets> readDrawnSets(const std::string& markdown);

  // The mean minimal moves of a house generated for `level` (DifficultyCurve), or nullopt
  // when a folder it can draw from is missing.
  static std::optional<double> generatedHouseMoves(const std::vector<WallFacts>& walls, const std::string& prefix,
                                                   int level);
};

}  // namespace walls
