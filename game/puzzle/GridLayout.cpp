/*
 * Builds boards of blocked cells and converts them to and from text pictures. Cells are stored
 * row-major from the bottom row, while pictures start with the top row, so both drawing and
 * parsing flip z. The constructor throws on a bad size, but parsing reports bad text through the
 * result's error string.
 */
#include "game/puzzle/GridLayout.hpp"

#include <algorithm>
#include <stdexcept>

namespace game {

GridLayout::GridLayout(int width, int height) {
  if (width < 0 || height < 0)
    throw std::invalid_argument("GridLayout: negative size " + std::to_string(width) + " x " + std::to_string(height));
  // Each side is checked before the product, so width * height cannot overflow an int.
  if (width > maxCells || height > maxCells || width * height > maxCells)
    throw std::invalid_argument("GridLayout: " + std::to_string(width) + " x " + std::to_string(height) +
                                " has more than " + std::to_string(maxCells) + " cells");
  width_ = width;
  height_ = height;
}

void GridLayout::setBlocked(int x, int z, bool blocked) noexcept {
  // Without this check, x = 7 in row 0 of a 7-wide board would become index 7, which is cell (0,
  // 1).
  if (!contains(x, z)) return;
  if (blocked)
    blocked_.set(z * width_ + x);
  else
    blocked_.reset(z * width_ + x);
}

void GridLayout::blockRect(int x, int z, int sizeX, int sizeZ) noexcept {
  const int sx = std::max(sizeX, 1);
  const int sz = std::max(sizeZ, 1);
  for (int row = z; row < z + sz; ++row)
    for (int column = x; column < x + sx; ++column) setBlocked(column, row);
}

std::string GridLayout::render(std::optional<GridCell> painter, const GridBits& painted) const {
  std::string text;
  text.reserve(static_cast<std::size_t>((width_ + 1) * height_));
  for (int z = height_ - 1; z >= 0; --z) {
    for (int x = 0; x < width_; ++x) {
      const int i = z * width_ + x;
      // The painter is tested first and hides what its cell holds, so a painted cell under it does
      // not survive a round trip through parseGrid.
      if (painter && painter->x == x && painter->z == z)
        text += 'P';
      else if (blocked_.test(i))
        text += '#';
      else if (painted.test(i))
        text += '+';
      else
        text += '.';
    }
    text += '\n';
  }
  return text;
}

namespace {

std::string_view trimmed(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

// The layout is stored only after every row has passed; on an error, painter and painted may
// already hold cells from earlier rows. No rows at all give a valid 0 x 0 board.
ParsedGrid parseGrid(const std::vector<std::string_view>& rowsTopFirst) {
  ParsedGrid result;
  const int height = static_cast<int>(rowsTopFirst.size());
  const int width = height == 0 ? 0 : static_cast<int>(trimmed(rowsTopFirst.front()).size());
  // Checked here so that an oversized picture returns an error instead of making the GridLayout
  // constructor throw.
  if (width > GridLayout::maxCells || height > GridLayout::maxCells || width * height > GridLayout::maxCells) {
    result.error = "board of " + std::to_string(width) + " x " + std::to_string(height) + " has more than " +
                   std::to_string(GridLayout::maxCells) + " cells";
    return result;
  }
  GridLayout layout(width, height);
  for (int row = 0; row < height; ++row) {
    const std::string_view line = trimmed(rowsTopFirst[static_cast<std::size_t>(row)]);
    // In a board 5 high, the first row listed is z = 4 and the last is z = 0.
    const int z = height - 1 - row;
    if (static_cast<int>(line.size()) != width) {
      result.error = "row " + std::to_string(row + 1) + " from the top has " + std::to_string(line.size()) +
                     " cells, the first row has " + std::to_string(width);
      return result;
    }
    for (int x = 0; x < width; ++x) {
      const char c = line[static_cast<std::size_t>(x)];
      switch (c) {
        case '.': break;
        case '#': layout.setBlocked(x, z); break;
        case '+': result.painted.set(layout.index({x, z})); break;
        case 'P':
          if (result.painter) {
            result.error = "second painter at column " + std::to_string(x) + ", row " + std::to_string(z);
            return result;
          }
          result.painter = GridCell{x, z};
          break;
        default:
          result.error = std::string("unknown cell '") + c + "' at column " + std::to_string(x) + ", row " +
                         std::to_string(z) + " (expected '.', '#', '+' or 'P')";
          return result;
      }
    }
  }
  result.layout = layout;
  return result;
}

ParsedGrid parseGrid(std::string_view text) {
  std::vector<std::string_view> rows;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (!trimmed(line).empty()) rows.push_back(line);
    // The last line may lack a newline; going on would wrap npos + 1 to 0, remove nothing and loop
    // forever.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parseGrid(rows);
}

}  // namespace game
