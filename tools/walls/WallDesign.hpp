#pragma once
// A wall layout while it is being generated: the board size, the fixtures on their cells
// and the painter's start cell. It turns into the solver's GridLayout and into the wall
// template document of the agreed layout:
//
//   Wall          WallController {"board": "Board"}
//     Board       BoardController, its base surface, BoardScaleHelper; scale (W, 1, H)
//     Tiles       (-W/2, 0, -H/2): the tiles' parent
//     Environment (-W/2, 0, -H/2), StartPositionHelper: the fixtures as nested templates on
//                 their lower-left cells, then the start marker

#include <optional>
#include <string>
#include <vector>

#include "FixtureKind.hpp"
#include "engine/core/Json.hpp"
#include "game/puzzle/GridCell.hpp"
#include "game/puzzle/GridLayout.hpp"

namespace walls {

struct Placement {
  const FixtureKind* kind = nullptr;
  int x = 0;
  int z = 0;
};

class WallDesign {
 public:
  WallDesign(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // The footprint lies on the board and covers no other fixture.
  bool canPlace(const FixtureKind& kind, int x, int z) const;
  // Some cell next to the footprint (sides only) is covered already.
  bool touchesOther(const FixtureKind& kind, int x, int z) const;
  void place(const FixtureKind& kind, int x, int z);
  // Takes the fixture at `index` of fixtures() off the wall.
  void remove(std::size_t index);
  bool isCovered(int x, int z) const;

  const std::vector<Placement>& fixtures() const { return fixtures_; }
  int coveredCells() const;

  // The accent colour of the wall's accented fixtures ("" for none chosen).
  void setAccent(std::string accent) { accent_ = std::move(accent); }
  const std::string& accent() const { return accent_; }

  void setStart(game::GridCell start) { start_ = start; }
  const std::optional<game::GridCell>& start() const { return start_; }

  game::GridLayout layout() const;
  // The text picture of the layout with the painter, for logs and duplicates.
  std::string picture() const;
  // The wall template document (not yet normalised).
  engine::Json toPrefab() const;

 private:
  int width_;
  int height_;
  std::vector<int> owner_;  // per cell: index into fixtures_, or -1
  std::vector<Placement> fixtures_;
  std::optional<game::GridCell> start_;
  std::string accent_;
};

}  // namespace walls
