/*
 * Turns a wall and its start into one text that can be compared with another wall's. key() moves
 * both through each symmetry of the board, has plainKey() write out the result and keeps the
 * smallest text. plainKey() takes its second half from standingCells(), a breadth-first search
 * over slides. The two transformed() overloads share one numbering of s, so blocked cells and
 * start move together.
 */
#include "game/editor/PuzzleIdentity.hpp"

#include "game/puzzle/MoveSide.hpp"
#include "game/puzzle/SlideRule.hpp"

#include <vector>

namespace game {

GridCell PuzzleIdentity::transformed(const GridLayout& layout, GridCell c, int s) {
  const int w = layout.width(), h = layout.height();
  // 0-3 keep the axes: itself, mirrored left-right, mirrored top-bottom, half a turn.
  // 4-7 (square boards) swap them: across the diagonal, a quarter turn each way, across
  // the other diagonal.
  switch (s) {
    // On a board 7 wide, x = 2 goes to 7 - 1 - 2 = 4.
    case 1: return {w - 1 - c.x, c.z};
    case 2: return {c.x, h - 1 - c.z};
    case 3: return {w - 1 - c.x, h - 1 - c.z};
    case 4: return {c.z, c.x};
    case 5: return {h - 1 - c.z, c.x};
    case 6: return {c.z, w - 1 - c.x};
    case 7: return {h - 1 - c.z, w - 1 - c.x};
    default: return c;
  }
}

GridLayout PuzzleIdentity::transformed(const GridLayout& layout, int s) {
  const bool swaps = s >= 4;
  // A swap would turn a 7 x 5 wall into a 5 x 7 one, so symmetryCount() offers s from 4 up only on
  // square boards.
  GridLayout out(swaps ? layout.height() : layout.width(), swaps ? layout.width() : layout.height());
  for (int i = 0; i < layout.cellCount(); ++i) {
    const GridCell c = layout.cellAt(i);
    if (layout.isBlocked(c)) {
      const GridCell t = transformed(layout, c, s);
      out.setBlocked(t.x, t.z);
    }
  }
  return out;
}

GridBits PuzzleIdentity::standingCells(const GridLayout& layout, GridCell start) {
  GridBits standing;
  if (!layout.contains(start) || layout.isBlocked(start)) return standing;
  std::vector<GridCell> queue{start};
  standing.set(layout.index(start));
  for (std::size_t head = 0; head < queue.size(); ++head) {
    for (const MOVE_SIDE side : allMoveSides) {
      const SlidePath path = slide(layout, queue[head], side);
      // Queuing a stop only once ends the search when slides lead back to earlier stops.
      if (!path.moved() || standing.test(layout.index(path.stop))) continue;
      standing.set(layout.index(path.stop));
      queue.push_back(path.stop);
    }
  }
  return standing;
}

std::string PuzzleIdentity::plainKey(const GridLayout& layout, GridCell start) {
  std::string key = layout.render();
  key += '|';
  const GridBits standing = standingCells(layout, start);
  for (int i = 0; i < layout.cellCount(); ++i) key += standing.test(i) ? 'o' : '-';
  return key;
}

std::string PuzzleIdentity::patternKey(const GridLayout& layout) {
  std::string best;
  const int n = symmetryCount(layout.width(), layout.height());
  for (int s = 0; s < n; ++s) {
    std::string k = transformed(layout, s).render();
    if (s == 0 || k < best) best = std::move(k);
  }
  return best;
}

std::string PuzzleIdentity::key(const GridLayout& layout, GridCell start) {
  std::string best;
  const int n = symmetryCount(layout.width(), layout.height());
  for (int s = 0; s < n; ++s) {
    std::string k = plainKey(transformed(layout, s), transformed(layout, start, s));
    // The s == 0 test takes the first text whatever it is; an empty best would otherwise sort
    // below every candidate.
    if (s == 0 || k < best) best = std::move(k);
  }
  return best;
}

}  // namespace game
