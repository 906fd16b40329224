#pragma once
// When two walls of one size are the same puzzle. A wall turned half round or mirrored
// (and, on a square board, turned a quarter or mirrored across a diagonal) is the same
// puzzle when its start moves with it. Two walls with the same blocked cells but different
// starts are different puzzles, unless their move sets match: the slides a player can ever
// make, from the start and from every cell a slide can then stop on. They match when both
// starts are cells the painter can stop on and reach from each other (two corners of the
// same maze): then one wall is the other played from a move or two in.
//
// key() is the same text for two walls exactly when they are the same puzzle, so a set of
// keys finds every repeat: the smallest, over the board's symmetries, of the blocked cells'
// picture followed by the cells the painter can stand on. patternKey() leaves the start
// out: walls that share it show the same fixtures in the same places, whatever the start.

#include <string>

#include "game/puzzle/GridBits.hpp"
#include "game/puzzle/GridCell.hpp"
#include "game/puzzle/GridLayout.hpp"

namespace game {

class PuzzleIdentity {
 public:
  // The symmetries of a width x height board that keep its size: 4, or 8 on a square board.
  static int symmetryCount(int width, int height) { return width == height ? 8 : 4; }

  // The wall under symmetry `s` (0 is the wall itself); the start moves with it.
  static GridLayout transformed(const GridLayout& layout, int s);
  static GridCell transformed(const GridLayout& layout, GridCell cell, int s);

  // The text that names the puzzle; a start off the board or on a blocked cell still gives
  // a key (with no slides).
  static std::string key(const GridLayout& layout, GridCell start);
  static bool samePuzzle(const GridLayout& a, GridCell startA, const GridLayout& b, GridCell startB) {
    return key(a, startA) == key(b, startB);
  }
  // The blocked cells alone, the same for every turned or mirrored copy.
  static std::string patternKey(const GridLayout& layout);

  // The cells the painter can stand on from `start`: the start and every stop it can reach.
  static GridBits standingCells(const GridLayout& layout, GridCell start);

 private:
  // The picture and the standing cells of the wall as it stands.
  static std::string plainKey(const GridLayout& layout, GridCell start);
};

}  // namespace game
