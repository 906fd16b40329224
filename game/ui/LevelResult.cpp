/*
 * Joins the move count and, when known, the best count into one display line.
 */
#include "game/ui/LevelResult.hpp"

namespace game {

std::string LevelResult::movesLine() const {
  std::string line = std::to_string(moves) + (moves == 1 ? " move" : " moves");
  if (best) line += " \u00b7 best " + std::to_string(*best);
  return line;
}

}  // namespace game
