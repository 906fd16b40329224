/*
 * Keeps a wall in two forms that must agree: the list of placed fixtures, and a grid telling for
 * each cell which list entry covers it. Placement tests and the cell count read the grid, while
 * the solver layout and the prefab document are built from the list. Both place and remove update
 * the two together.
 */
#include "WallDesign.hpp"

#include <algorithm>

namespace walls {

namespace {

using engine::Json;

Json vec3(float x, float y, float z) { return Json::array({x, y, z}); }

}  // namespace

// Cells are stored row by row: on a board 5 wide, cell (2, 3) is entry 3 * 5 + 2 = 17.
WallDesign::WallDesign(int width, int height)
    : width_(width), height_(height), owner_(static_cast<std::size_t>(width * height), -1) {}

// Cells off the board count as uncovered, which lets touchesOther probe past the edges without
// bounds checks of its own.
bool WallDesign::isCovered(int x, int z) const {
  return x >= 0 && x < width_ && z >= 0 && z < height_ && owner_[static_cast<std::size_t>(z * width_ + x)] >= 0;
}

// The bounds test admits a footprint that ends flush with the edge: on width 5, a fixture 2 wide
// fits at x = 3 but not at x = 4.
bool WallDesign::canPlace(const FixtureKind& kind, int x, int z) const {
  if (x < 0 || z < 0 || x + kind.sizeX > width_ || z + kind.sizeY > height_) return false;
  for (int dz = 0; dz < kind.sizeY; ++dz)
    for (int dx = 0; dx < kind.sizeX; ++dx)
      if (isCovered(x + dx, z + dz)) return false;
  return true;
}

bool WallDesign::touchesOther(const FixtureKind& kind, int x, int z) const {
  for (int dz = 0; dz < kind.sizeY; ++dz)
    if (isCovered(x - 1, z + dz) || isCovered(x + kind.sizeX, z + dz)) return true;
  for (int dx = 0; dx < kind.sizeX; ++dx)
    if (isCovered(x + dx, z - 1) || isCovered(x + dx, z + kind.sizeY)) return true;
  return false;
}

// Does no checking, so callers must have asked canPlace first: an overlap would overwrite the
// other fixture's cells. The kind is kept by pointer and has to outlive the design.
void WallDesign::place(const FixtureKind& kind, int x, int z) {
  const int index = static_cast<int>(fixtures_.size());
  fixtures_.push_back({&kind, x, z});
  for (int dz = 0; dz < kind.sizeY; ++dz)
    for (int dx = 0; dx < kind.sizeX; ++dx) owner_[static_cast<std::size_t>((z + dz) * width_ + x + dx)] = index;
}

void WallDesign::remove(std::size_t index) {
  fixtures_.erase(fixtures_.begin() + static_cast<std::ptrdiff_t>(index));
  // Erasing shifts every later fixture down by one, so their old numbers in the grid are stale.
  // Removing entry 1 of four turns 2 and 3 into 1 and 2; the grid is therefore rebuilt from the
  // list.
  std::fill(owner_.begin(), owner_.end(), -1);
  for (std::size_t i = 0; i < fixtures_.size(); ++i) {
    const auto& f = fixtures_[i];
    for (int dz = 0; dz < f.kind->sizeY; ++dz)
      for (int dx = 0; dx < f.kind->sizeX; ++dx)
        owner_[static_cast<std::size_t>((f.z + dz) * width_ + f.x + dx)] = static_cast<int>(i);
  }
}

int WallDesign::coveredCells() const {
  return static_cast<int>(std::count_if(owner_.begin(), owner_.end(), [](int o) { return o >= 0; }));
}

game::GridLayout WallDesign::layout() const {
  game::GridLayout grid(width_, height_);
  for (const auto& f : fixtures_) grid.blockRect(f.x, f.z, f.kind->sizeX, f.kind->sizeY);
  return grid;
}

std::string WallDesign::picture() const {
  game::GridBits none;
  return layout().render(start_, none);
}

Json WallDesign::toPrefab() const {
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  Json board = {
      {"name", "Board"},
      {"scale", vec3(w, 1, h)},
      {"components", Json::array({
                         {{"type", "BoardController"},
                          {"tilePrefab", "Tiles/Tile"},
                          {"painterPrefab", "Painter/Painter"},
                          {"tilesParent", "Tiles"},
                          {"environmentParent", "Environment"}},
                         {{"type", "MeshRenderer"},
                          {"mesh", "House/Meshes/UnitPlane"},
                          {"material", {{"color", Json::array({0.78f, 0.79f, 0.83f, 1.0f})}}}},
                         {{"type", "BoardScaleHelper"}},
                     })},
  };
  // Fixtures bottom row first, left to right, so a file reads like the wall.
  std::vector<Placement> order = fixtures_;
  // Sorts a copy, because the grid refers to fixtures_ by position and reordering the list itself
  // would break that link.
  std::stable_sort(order.begin(), order.end(),
                   [](const Placement& a, const Placement& b) { return a.z != b.z ? a.z < b.z : a.x < b.x; });
  Json children = Json::array();
  for (const auto& f : order) {
    children.push_back({{"prefab", f.kind->path},
                        {"name", f.kind->name},
                        {"position", vec3(static_cast<float>(f.x), 0, static_cast<float>(f.z))}});
  }
  // Without a start cell the document simply has no marker.
  if (start_) {
    children.push_back({{"name", "StartMarker"},
                        {"tag", "PainterStartPos"},
                        {"position", vec3(static_cast<float>(start_->x), 0, static_cast<float>(start_->z))},
                        {"components", Json::array({{{"type", "HouseObjectInfo"}, {"size_x", 1}, {"size_y", 1}}})}});
  }
  // The half-board shift centres the cells on the wall: on a 5 by 4 board, cell (0, 0) lies at
  // (-2.5, 0, -2). Tiles gets the same shift below, so both parents share one set of cell
  // coordinates.
  Json environment = {
      {"name", "Environment"},
      {"position", vec3(-w * 0.5f, 0, -h * 0.5f)},
      {"components", Json::array({{{"type", "StartPositionHelper"}, {"board", "Board"}}})},
      {"children", children},
  };
  return {
      {"name", "Wall"},
      {"components", Json::array({{{"type", "WallController"}, {"board", "Board"}}})},
      {"children", Json::array({board, {{"name", "Tiles"}, {"position", vec3(-w * 0.5f, 0, -h * 0.5f)}}, environment})},
  };
}

}  // namespace walls
