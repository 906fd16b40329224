/*
 * Reduces a wall to plain numbers by two routes, one over live objects and one over the nodes of a
 * template, and answers questions from those numbers alone. Both routes share the same truncation
 * and footprint clamp, so the cell rules live in one place. The template route must first follow
 * two references, root to board and board to environment, and gives up with a reason at the first
 * that fails. After that fault, startCell and grid only read the layout. Width and height may be
 * zero or negative here, and each of the three copes with that itself.
 */
#include "game/puzzle/WallLayout.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "game/puzzle/HouseObjectInfo.hpp"

namespace game {

namespace {

// Truncation toward zero, as the board reads sizes and cells; clamped so that a wild value
// in a file cannot overflow the int.
int truncated(float v) {
  // NaN is the one value unequal to itself; std::clamp would let it through, and casting it to int
  // is undefined.
  if (!(v == v)) return 0;  // NaN
  // Half the int range leaves headroom for later sums: a cell at the limit plus a footprint of at
  // most 1024 still fits an int.
  constexpr float lo = static_cast<float>(std::numeric_limits<int>::min() / 2);
  constexpr float hi = static_cast<float>(std::numeric_limits<int>::max() / 2);
  return static_cast<int>(std::clamp(v, lo, hi));
}

// A fixture of a thousand cells is no fixture; keeps the cell loops bounded.
int footprintSize(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 1, 1024)); }

// A missing or non-numeric field gives the fallback, and a fraction is cut, so 2.7 reads as 2.
int jsonInt(const engine::Json& fields, const char* key, int fallback) {
  const auto it = fields.find(key);
  if (it == fields.end() || !it->is_number()) return fallback;
  if (it->is_number_integer())
    return static_cast<int>(std::clamp<std::int64_t>(it->get<std::int64_t>(), -1000000, 1000000));
  return truncated(it->get<float>());
}

const engine::PrefabNode::ComponentEntry* componentOf(const engine::PrefabNode& node, const char* type) {
  for (const auto& c : node.effectiveComponents())
    if (c.type == type) return &c;
  return nullptr;
}

// The object a reference field of `entry` names; `context` is the node the paths of that
// component are relative to.
const engine::PrefabNode* referenced(const engine::PrefabNode& context, const engine::PrefabNode::ComponentEntry& entry,
                                     const char* field, std::string& error) {
  // An absent field and one holding something other than text are reported alike as not set; a
  // path that leads nowhere gets its own message.
  const auto it = entry.fields.find(field);
  if (it == entry.fields.end() || !it->is_string()) {
    error = entry.type + " does not set \"" + field + "\"";
    return nullptr;
  }
  const engine::PrefabNode* node = context.find(it->get<std::string>());
  if (!node) error = entry.type + "." + field + ": \"" + it->get<std::string>() + "\" names no object";
  return node;
}

}  // namespace

// Child positions are taken as cells directly, with no transform of the environment or the board
// applied to them. This loop and the one in fromTemplate must keep the same rules, or the game and
// the tools would disagree about a wall.
WallLayout WallLayout::fromObjects(const engine::GameObject& board, const engine::GameObject* environment) {
  WallLayout layout;
  const glm::vec3 scale = board.transform().localScale();
  layout.width = truncated(scale.x);
  layout.height = truncated(scale.z);
  if (!environment) return layout;
  for (const engine::Transform* child : environment->transform().children()) {
    const engine::GameObject& o = child->gameObject();
    const auto* info = o.getComponent<HouseObjectInfo>();
    if (!info) continue;
    const glm::vec3 p = child->localPosition();
    // Truncation works toward zero from both sides: x = 2.9 is column 2, and x = -0.5 is column 0,
    // not -1.
    layout.footprints.push_back({truncated(p.x), truncated(p.z), footprintSize(info->size_x),
                                 footprintSize(info->size_y), o.compareTag(startMarkerTag), o.name()});
  }
  return layout;
}

// Each early return leaves its reason in `error`; on success `error` is not touched, so the result
// is what tells the two apart.
std::optional<WallLayout> WallLayout::fromTemplate(const engine::Prefab& wall, std::string& error) {
  const engine::PrefabNode& root = wall.root();
  const auto* wallEntry = componentOf(root, "WallController");
  if (!wallEntry) {
    error = "the root has no WallController";
    return std::nullopt;
  }
  const engine::PrefabNode* board = referenced(root, *wallEntry, "board", error);
  if (!board) return std::nullopt;
  const auto* boardEntry = componentOf(*board, "BoardController");
  if (!boardEntry) {
    error = "the board \"" + board->name + "\" has no BoardController";
    return std::nullopt;
  }
  // Paths inside a nested template are relative to that template's root.
  const engine::PrefabNode& context = board->nested ? *board : root;
  const engine::PrefabNode* environment = referenced(context, *boardEntry, "environmentParent", error);
  if (!environment) return std::nullopt;

  WallLayout layout;
  layout.width = truncated(board->scale.x);
  layout.height = truncated(board->scale.z);
  for (const auto& child : environment->effectiveChildren()) {
    const auto* info = componentOf(child, "HouseObjectInfo");
    if (!info) continue;
    // A size missing from the file counts as 1, and a zero or negative one is raised to 1 by
    // footprintSize.
    layout.footprints.push_back(
        {truncated(child.position.x), truncated(child.position.z), footprintSize(jsonInt(info->fields, "size_x", 1)),
         footprintSize(jsonInt(info->fields, "size_y", 1)), child.tag == startMarkerTag, child.name});
  }
  return layout;
}

// Gives the first fault found, in the order board size, oversized fixtures, markers. The product
// is taken in long long because two clamped sides can overflow an int. 64 x 64 is 4096 and passes,
// 65 x 64 is 4160 and fails. A negative side counts as 0 here and is caught by the later checks.
std::string WallLayout::fault() const {
  if (static_cast<long long>(std::max(width, 0)) * std::max(height, 0) > maxBoardCells)
    return "a board of " + std::to_string(width) + " x " + std::to_string(height) + " cells is larger than " +
           std::to_string(maxBoardCells) + " cells";
  for (const auto& f : footprints) {
    // A fixture may hang over an edge, but one larger than the board is no fixture of it.
    if (!f.startMarker && (f.sizeX > width || f.sizeZ > height)) {
      return "fixture \"" + f.name + "\", " + std::to_string(f.sizeX) + " x " + std::to_string(f.sizeZ) +
             " cells, is larger than the " + std::to_string(width) + " x " + std::to_string(height) + " board";
    }
  }
  bool anyMarker = false;
  for (const auto& f : footprints) {
    if (!f.startMarker) continue;
    anyMarker = true;
    // The far edge is exclusive: on a board 7 wide, a marker at x = 5 of size 2 ends at 7 and
    // fits, while at x = 6 it ends at 8 and does not.
    const bool inside =
        f.x >= 0 && f.z >= 0 && width > 0 && height > 0 && f.x + f.sizeX <= width && f.z + f.sizeZ <= height;
    if (!inside) {
      return "start marker \"" + f.name + "\" at cell (" + std::to_string(f.x) + ", " + std::to_string(f.z) + "), " +
             std::to_string(f.sizeX) + " x " + std::to_string(f.sizeZ) + ", is not all on the " +
             std::to_string(width) + " x " + std::to_string(height) + " board";
    }
  }
  if (!anyMarker)
    return std::string("no start marker (an object tagged \"") + startMarkerTag + "\" with a HouseObjectInfo)";
  return {};
}

std::optional<GridCell> WallLayout::startCell() const {
  std::optional<GridCell> best;
  for (const auto& f : footprints) {
    if (!f.startMarker) continue;
    // The marker's lowest on-board cell: its footprint clipped to the board.
    const int x = std::max(f.x, 0);
    const int z = std::max(f.z, 0);
    // Skips a marker with nothing left after clipping. At x = -1 a size of 2 still covers column
    // 0, but a size of 1 ends at 0 and is gone.
    if (x >= width || z >= height || x >= f.x + f.sizeX || z >= f.z + f.sizeZ) continue;
    // Row is compared before column, so the order of the markers in the file does not matter.
    if (!best || z < best->z || (z == best->z && x < best->x)) best = GridCell{x, z};
  }
  return best;
}

std::optional<GridLayout> WallLayout::grid() const {
  const int w = std::max(width, 0);
  const int h = std::max(height, 0);
  // Checked before the GridLayout is constructed, and in long long so that the product cannot wrap
  // and slip under the limit.
  if (static_cast<long long>(w) * h > GridLayout::maxCells) return std::nullopt;
  GridLayout layout(w, h);
  for (const auto& f : footprints)
    if (!f.startMarker) layout.blockRect(f.x, f.z, f.sizeX, f.sizeZ);
  return layout;
}

}  // namespace game
