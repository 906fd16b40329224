#pragma once
// How hard the fixed first levels should be, by the minimal moves of their four walls
// together, and the rules the shipped walls are checked against:
//
//  - from level 2 to level 9 every level is at least as hard as the one before it and at
//    most maxStep times as hard;
//  - level 10 (6 x 6 walls after level 9's 10 x 7) is a breather: easier than level 9;
//  - level 11 is at least as hard as level 9 and near what a generated house of level 12
//    brings on average: within level12Tolerance of it, either way.
//
// The generator aims each wall the fixed levels name at a share of its level's target
// (wallTargets); the check judges what was shipped.

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "WallFolders.hpp"

namespace walls {

class DifficultyCurve {
 public:
  static constexpr int levels = 11;
  static constexpr double maxStep = 1.5;
  static constexpr double level12Tolerance = 0.25;

  // The minimal moves each fixed level's house should need, level 1 first.
  static const std::array<int, levels>& targets();

  // The minimal moves each wall of the fixed levels is aimed at ("Walls/7x5/3" -> 7.25):
  // the walls of a level share its target by their number of cells; a wall that an
  // earlier level already uses keeps the share it got there.
  static std::map<std::string, double> wallTargets();

  // What breaks the rules above, one line each; `totals` are the levels' minimal moves,
  // `level12` the mean of a generated house of level 12 (no judgement of level 11 without it).
  static std::vector<std::string> problems(const std::array<int, levels>& totals, std::optional<double> level12);

  // The mean minimal moves of a house the game generates for `level` with its built-in
  // settings: every height, width and variant as likely as the catalogue draws them, and a
  // folder's pickable templates (all but its last five) equally likely. `meanOfPickable`
  // gives that mean for a folder label ("7x5", "7x5/filled"), nullopt when it is unknown.
  // Draws the catalogue makes again (a wall in its old place, a banned wall) are ignored.
  template <class MeanOfPickable>
  static std::optional<double> generatedHouseMoves(int level, const MeanOfPickable& meanOfPickable);

  // The heights the catalogue can draw for `level` and the chances (per cent) that the
  // third and the fourth wall are plain, as generateHouseWalls draws them.
  struct Draw {
    int minHeight = 4;
    int maxHeight = 4;
    int chanceThird = 0;   // used as is for walls taller than six rows, plus thirty below
    int chanceFourth = 0;  // 0 below the beginners' threshold: the fourth wall is filled
  };
  static Draw drawFor(int level);
};

template <class MeanOfPickable>
std::optional<double> DifficultyCurve::generatedHouseMoves(int level, const MeanOfPickable& meanOfPickable) {
  const Draw draw = drawFor(level);
  double sum = 0.0;
  int heights = 0;
  for (int h = draw.minHeight; h <= draw.maxHeight; ++h, ++heights) {
    const std::vector<int> widths = WallFolders::widthsFor(h);
    double plain = 0.0, filled = 0.0;
    for (int w : widths) {
      const std::string label = std::to_string(h) + "x" + std::to_string(w);
      const std::optional<double> p = meanOfPickable(label), f = meanOfPickable(label + "/filled");
      if (!p || !f) return std::nullopt;
      plain += *p / static_cast<double>(widths.size());
      filled += *f / static_cast<double>(widths.size());
    }
    const double third = std::min(100, h > 6 ? draw.chanceThird : draw.chanceThird + 30) / 100.0;
    const double fourth = std::min(100, draw.chanceFourth) / 100.0;
    sum += plain + plain + (third * plain + (1.0 - third) * filled) + (fourth * plain + (1.0 - fourth) * filled);
  }
  return heights ? std::optional<double>(sum / heights) : std::nullopt;
}

}  // namespace walls
