#pragma once

#include "game/puzzle/GridBits.hpp"
#include "game/puzzle/GridCell.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The walls of one board as a plain value: its size and which cells a fixture covers.
// Painted cells and the painter belong to a position, not to the layout; the layout never
// changes once a board is built.
class GridLayout {
 public:
  // Boards are at most 12 x 12 in play; anything that fits GridBits is accepted.
  static constexpr int maxCells = GridBits::capacity;

  // An empty 0 x 0 board: no cells at all.
  GridLayout() = default;

  // A width x height board with no blocked cell. Throws std::invalid_argument for a negative
  // size or for more cells than maxCells.
  GridLayout(int width, int height);

  int width() const noexcept { return width_; }
  int height() const noexcept { return height_; }
  int cellCount() const noexcept { return width_ * height_; }

  bool contains(int x, int z) const noexcept { return x >= 0 && x < width_ && z >= 0 && z < height_; }
  bool contains(GridCell cell) const noexcept { return contains(cell.x, cell.z); }

  // Row-major index z * width + x of a cell on the board.
  int index(GridCell cell) const noexcept { return cell.z * width_ + cell.x; }
  GridCell cellAt(int index) const noexcept { return {index % width_, index / width_}; }

  // A blocked cell stops every slide and counts as done. Cells off the board are not blocked:
  // they are simply not there (the slide rule checks the edges itself).
  bool isBlocked(int x, int z) const noexcept { return contains(x, z) && blocked_.test(z * width_ + x); }
  bool isBlocked(GridCell cell) const noexcept { return isBlocked(cell.x, cell.z); }

  // Off-board cells are ignored, as a fixture sticking out over the edge blocks only its cells
  // on the board.
  void setBlocked(int x, int z, bool blocked = true) noexcept;
  // Blocks the size_x x size_z rectangle whose lower-left cell is (x, z); sizes below 1 act as 1.
  void blockRect(int x, int z, int sizeX, int sizeZ) noexcept;

  const GridBits& blocked() const noexcept { return blocked_; }
  // Every cell on the board that is not blocked: what must be painted.
  GridBits freeCells() const noexcept { return GridBits::firstN(cellCount()).minus(blocked_); }

  // Text picture of a position, top row first, one line per row: '#' blocked, '.' free,
  // '+' painted, 'P' the painter (on any kind of cell). For logs and failure messages.
  std::string render(std::optional<GridCell> painter, const GridBits& painted) const;
  std::string render() const { return render(std::nullopt, GridBits{}); }

  friend bool operator==(const GridLayout&, const GridLayout&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  GridBits blocked_;
};

// A board read back from the picture GridLayout::render draws. Rows are listed top row first
// and must all have the same length; '#' blocked, '.' free, '+' painted, 'P' the painter on a
// free cell (at most one). Spaces around a row are ignored. Tests and content tools use it.
struct ParsedGrid {
  std::optional<GridLayout> layout;  // absent when the text is not a board
  std::optional<GridCell> painter;
  GridBits painted;
  std::string error;  // what is wrong and where, when layout is absent
};

ParsedGrid parseGrid(const std::vector<std::string_view>& rowsTopFirst);
// The same picture as one text, one row per line; blank lines are skipped.
ParsedGrid parseGrid(std::string_view text);

}  // namespace game
