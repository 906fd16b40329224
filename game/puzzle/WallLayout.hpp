#pragma once
// A wall layout read as plain values, before (or instead of) building its board: the grid
// size, and the footprint of every fixture and start marker in the Environment's cells.
// The board reads it from its live objects before it creates a single tile, and the content
// tools read it from a template file; both then ask the same questions of it.

#include <optional>
#include <string>
#include <vector>

#include "game/puzzle/GridCell.hpp"
#include "game/puzzle/GridLayout.hpp"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace game {

class WallLayout {
 public:
  // The start marker's tag.
  static constexpr const char* startMarkerTag = "PainterStartPos";
  // Walls are at most 12 x 12; a scale far beyond that is a damaged file, and building its
  // tiles would stall the game.
  static constexpr int maxBoardCells = 4096;

  struct Footprint {
    int x = 0;  // lower-left cell: the object's local position, truncated toward zero
    int z = 0;
    int sizeX = 1;  // at least 1
    int sizeZ = 1;
    bool startMarker = false;
    std::string name;  // the object's name, for messages
  };

  // Columns and rows: the board's local scale x and z, truncated toward zero.
  int width = 0;
  int height = 0;
  // Direct children of the Environment that carry a HouseObjectInfo, in child order.
  std::vector<Footprint> footprints;

  // From the board object's scale and the direct children of `environment` (may be null:
  // then there is nothing on the board).
  static WallLayout fromObjects(const engine::GameObject& board, const engine::GameObject* environment);
  // From a wall template, without building it: the root's WallController names the board,
  // whose BoardController names the Environment. nullopt and `error` when the template lacks
  // one of them.
  static std::optional<WallLayout> fromTemplate(const engine::Prefab& wall, std::string& error);

  // Why the layout cannot be played, or "" when it can: it has no start marker, or a start
  // marker covers a cell off the board (a board of no cells has none on it), or the board
  // has more than maxBoardCells cells.
  std::string fault() const;
  // The start cell: of the cells start markers cover, the one in the lowest row, and in that
  // row the lowest column. nullopt without a marker cell on the board.
  std::optional<GridCell> startCell() const;
  // The cells the fixtures block (start markers block nothing); cells off the board are
  // ignored. nullopt when the board is larger than a GridLayout holds.
  std::optional<GridLayout> grid() const;
};

}  // namespace game
