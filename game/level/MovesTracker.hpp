#pragma once
// The player's slides on each wall of a level, against each wall's fewest possible.
//
// A move is a slide that moved the painter (the board's success event); a swipe into a
// blocked cell or the edge moves nothing and is not counted. Each wall's best is the proven
// minimum of the solver (BoardController::minimalMoves), from the wall's start.
//
// A wall painted by the skip-wall reward was not solved by the player: it logs "skipped"
// (with the moves made on it before the skip) and stays out of the level's totals, both its
// moves and its best, so the level's figure compares only what the player painted by hand.
// A level with a skipped wall is not remembered as a best (it is not comparable).
//
// A level always starts from the start of its first wall: the game remembers which walls a
// house has (wall_1 .. wall_4), not their paint, so a house resumed after a restart is
// played, and counted, from its beginning.
//
// The fewest moves of each level are remembered under bestKey(level), an integer.

#include <optional>
#include <string>
#include <vector>

namespace game {

class MovesTracker {
 public:
  struct Wall {
    int moves = 0;
    std::optional<int> best;  // unknown when the solver found no way (never on a shipped wall)
    bool skipped = false;
    bool finished = false;
  };

  explicit MovesTracker(int wallCount = 4) : walls_(static_cast<std::size_t>(wallCount > 0 ? wallCount : 0)) {}

  int wallCount() const { return static_cast<int>(walls_.size()); }
  const Wall& wall(int index) const { return walls_.at(static_cast<std::size_t>(index)); }

  // Calls with an index outside the walls change nothing.
  void setBest(int index, std::optional<int> best);
  void countMove(int index);
  void markSkipped(int index);
  // The wall is done: its line for the log ("wall 2/4: 7 moves, best 6"), once; "" when it
  // was finished before or the index names no wall.
  std::string finish(int index);

  // The level's totals over the walls painted by hand.
  int moves() const;
  // nullopt when a hand-painted wall's best is unknown or no wall was painted by hand.
  std::optional<int> best() const;
  int skippedWalls() const;

  // "wall N/C: M moves, best B"; a skipped wall "wall N/C: skipped after M moves, best B".
  static std::string wallLine(int index, int count, const Wall& wall);

  static std::string bestKey(int level);
  // The stored fewest moves of `level`, or nullopt (none stored, or not a positive number).
  static std::optional<int> storedBest(int level);
  // Stores `moves` when it beats the stored best or none is stored. Returns whether it beat
  // a stored best (the level-complete screen's "new best"); the first play is no new best.
  static bool remember(int level, int moves);

 private:
  Wall* at(int index);
  std::vector<Wall> walls_;
};

}  // namespace game
