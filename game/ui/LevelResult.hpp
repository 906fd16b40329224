#pragma once
// What the level-complete screen says about the level just played: the moves against the
// best possible, the stars they earn, whether they beat the remembered best, and what the
// level pays (and what the double reward would pay instead).
//
// Stars: three when the moves equal the best; two within the margin, the larger of a
// quarter of the best (rounded up) and 2 moves (20 best: up to 25 moves; 4 best: up to 6);
// one otherwise. A level whose best is unknown, or whose every wall was skipped, keeps all
// three stars lit: there is nothing to measure it by.

#include <optional>
#include <string>

namespace game {

struct LevelResult {
  int moves = 0;
  std::optional<int> best;  // over the walls painted by hand
  int skippedWalls = 0;
  bool anyWallByHand = true;  // false when the skip-wall reward painted every wall
  bool newBest = false;
  // What the next button pays and what the double-reward video pays instead, in the
  // balance's money format ("0.04").
  std::string reward;
  std::string doubleReward;

  static constexpr int starCount = 3;
  // Moves beyond the best that still earn two stars.
  static int twoStarMargin(int best) {
    const int quarter = (best + 3) / 4;
    return quarter > 2 ? quarter : 2;
  }
  static int starsFor(int moves, int best) {
    if (moves <= best) return 3;
    return moves <= best + twoStarMargin(best) ? 2 : 1;
  }
  int stars() const { return best && anyWallByHand ? starsFor(moves, *best) : starCount; }

  // "23 moves · best 20"; "23 moves" when the best is unknown; "1 move" for one.
  std::string movesLine() const;
};

}  // namespace game
