#pragma once
// Checks one shipped wall template the way the game plays it: loaded by the resource store,
// instantiated, its board prepared by its own WallController, and the built board handed to
// the solver and to the swipers (SwipeSimulation's standard trial).
// Also checks that the file is in its normal form.

#include <optional>
#include <string>
#include <vector>

namespace walls {

struct WallFacts {
  std::string path;  // "Walls/4x5/7"
  int width = 0;
  int height = 0;
  int startMarkers = 0;
  int freeCells = 0;
  int fixtures = 0;
  std::optional<int> minimalMoves;
  // SwipeTrial's standard games, -1 when not played: the random swiper's mean share of the
  // free cells painted in twice the minimal moves, in per cent, and the greedy swiper's
  // games finished within the size's budget.
  int randomPainted = -1;
  int greedyFinished = -1;
  bool sweepLike = false;
  // PuzzleIdentity's keys: the same puzzle, the same fixture pattern.
  std::string puzzleKey;
  std::string patternKey;
  std::vector<std::string> problems;

  bool ok() const { return problems.empty(); }
};

class WallInspector {
 public:
  // Needs a Runtime, the game's component types and an open preference store.
  static WallFacts inspect(const std::string& resourcePath);
};

}  // namespace walls
