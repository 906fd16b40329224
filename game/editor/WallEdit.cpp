/*
 * Edits one wall template held as a JSON document. An edit works on a copy of the document, which
 * goes through the game's prefab loader and the normaliser before commit files the old document
 * for undo and swaps in the new one, so a refused edit leaves the wall as it was. The plain layout
 * is worked out again after each swap, which keeps the two in step. Saving writes the normal form
 * into the folder of the template being edited.
 */
#include "game/editor/WallEdit.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/platform/Files.hpp"
#include "game/editor/LayoutNormalizer.hpp"

namespace game {

namespace {

using engine::Json;

// A child of `node` by a '/'-separated path of names, in the document itself.
Json* childByPath(Json& node, const std::string& path) {
  // Walks down one name at a time. Empty names and "." are skipped, so "" gives `node` itself, and
  // "A//B" and "A/B/" both read as "A/B". Where children share a name, the first is taken. The
  // result points into the caller's document, so it does not outlast a change to the arrays on the
  // way to it.
  Json* at = &node;
  std::size_t from = 0;
  while (from <= path.size()) {
    const std::size_t slash = path.find('/', from);
    const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    // After the last name `from` lands one past the length, which ends the loop: for "A/B" it goes
    // 0, 2, 4.
    from = slash == std::string::npos ? path.size() + 1 : slash + 1;
    if (name.empty() || name == ".") continue;
    auto children = at->find("children");
    if (children == at->end() || !children->is_array()) return nullptr;
    Json* next = nullptr;
    for (Json& c : *children) {
      if (c.is_object() && c.value("name", std::string()) == name) {
        next = &c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

const Json* componentOf(const Json& node, const char* type) {
  const auto components = node.find("components");
  if (components == node.end() || !components->is_array()) return nullptr;
  for (const Json& c : *components)
    if (c.is_object() && c.value("type", std::string()) == type) return &c;
  return nullptr;
}

int truncated(float v) { return static_cast<int>(v); }

// Footprints are half-open ranges, so fixtures that merely touch do not overlap: with `a` at x 0,
// two cells wide, and `b` at x 2, the test 2 < 0 + 2 fails.
bool overlaps(const WallLayout::Footprint& a, const WallLayout::Footprint& b) {
  return a.x < b.x + b.sizeX && b.x < a.x + a.sizeX && a.z < b.z + b.sizeZ && b.z < a.z + a.sizeZ;
}

bool covers(const WallLayout::Footprint& f, GridCell c) {
  return c.x >= f.x && c.x < f.x + f.sizeX && c.z >= f.z && c.z < f.z + f.sizeZ;
}

std::string cellText(GridCell c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.z) + ")"; }

}  // namespace

// The document is kept as it was read, not yet normalised. The first edit that goes through brings
// the whole of it into the normal form, and undoing that edit brings back the form as read.
std::optional<WallEdit> WallEdit::open(const std::string& path, std::string& error) {
  const auto text = engine::Resources::loadBytes(path, ".json");
  if (!text) {
    error = path + " names no wall template";
    return std::nullopt;
  }
  WallEdit edit;
  edit.path_ = path;
  edit.doc_ = Json::parse(*text, nullptr, false);
  if (edit.doc_.is_discarded() || !edit.doc_.is_object()) {
    error = path + ".json is not a JSON object";
    return std::nullopt;
  }
  const Json* wall = componentOf(edit.doc_, "WallController");
  const std::string boardPath = wall ? wall->value("board", std::string()) : std::string();
  Json* board = boardPath.empty() ? nullptr : childByPath(edit.doc_, boardPath);
  // A node with a "prefab" key takes its content from another template, so its children are not
  // here to be edited. environmentChildren makes the same test for the Environment.
  if (!board || board->contains("prefab")) {
    error = path + ": the editor needs the wall's board in the file itself (WallController \"board\")";
    return std::nullopt;
  }
  const Json* boardController = componentOf(*board, "BoardController");
  edit.environmentPath_ = boardController ? boardController->value("environmentParent", std::string()) : std::string();
  if (edit.environmentPath_.empty() || !environmentChildren(edit.doc_, edit.environmentPath_)) {
    error = path + ": the editor needs the board's Environment in the file itself";
    return std::nullopt;
  }
  std::string why;
  const auto prefab = edit.prefab(why);
  if (!prefab) {
    error = path + ".json: " + why;
    return std::nullopt;
  }
  const auto layout = WallLayout::fromTemplate(*prefab, why);
  if (!layout || !layout->fault().empty()) {
    error = path + " is not a playable wall (" + (layout ? layout->fault() : why) + ")";
    return std::nullopt;
  }
  // Copied after environmentChildren has run, since that may add an empty "children" array; copied
  // earlier, a wall just opened could count as dirty.
  edit.saved_ = edit.doc_;
  edit.relayout();
  return edit;
}

// `error` gets the faults joined with "; " even when a prefab is returned, so success is judged by
// the pointer and not by an empty text.
std::unique_ptr<engine::Prefab> WallEdit::prefab(std::string& error) const {
  std::vector<engine::Prefab::Fault> faults;
  auto prefab = engine::Prefab::fromJson(path_, doc_, faults);
  error.clear();
  for (const auto& f : faults) error += (error.empty() ? "" : "; ") + f.text();
  return prefab;
}

Json* WallEdit::environmentChildren(Json& doc, const std::string& environmentPath) {
  Json* environment = childByPath(doc, environmentPath);
  if (!environment || environment->contains("prefab")) return nullptr;
  // The [] adds a null "children" when the key is missing. Making that an array lets the first
  // fixture be pushed into an empty Environment; a value of another type gives nullptr.
  Json& children = (*environment)["children"];
  if (children.is_null()) children = Json::array();
  return children.is_array() ? &children : nullptr;
}

// A document that does not load gives an empty layout, not the previous one, so the layout never
// describes an older document.
void WallEdit::relayout() {
  std::string why;
  const auto p = prefab(why);
  const auto layout = p ? WallLayout::fromTemplate(*p, why) : std::nullopt;
  layout_ = layout.value_or(WallLayout{});
}

std::optional<Json> WallEdit::normalized(const Json& doc, std::string& why) const {
  std::vector<engine::Prefab::Fault> faults;
  const auto p = engine::Prefab::fromJson(path_, doc, faults);
  if (!p) {
    why = faults.empty() ? "the wall does not load" : faults.front().text();
    return std::nullopt;
  }
  // The normaliser gives text, so it is parsed to become a document again. The `false` turns a
  // parse error into a discarded value in place of an exception.
  Json out = Json::parse(LayoutNormalizer::normalizedText(*p), nullptr, false);
  if (out.is_discarded()) {
    why = "the normal form does not read back";
    return std::nullopt;
  }
  return out;
}

// The comparison comes first because the old document is moved away right after it. An edit that
// ends in an equal document adds no undo step and leaves the redo steps alone.
bool WallEdit::commit(Json next, std::string& why) {
  if (next == doc_) {
    why = "nothing changes";
    return false;
  }
  undo_.push_back(std::move(doc_));
  doc_ = std::move(next);
  redo_.clear();
  relayout();
  return true;
}

std::optional<std::pair<int, int>> WallEdit::fixtureSize(const std::string& fixturePath) {
  const engine::Prefab* prefab = engine::Resources::load(fixturePath);
  if (!prefab) return std::nullopt;
  for (const auto& c : prefab->root().effectiveComponents()) {
    if (c.type != "HouseObjectInfo") continue;
    // A size that is missing, not an integer, or below 1 counts as 1, so a fixture covers at least
    // one cell. fixtureAt reads sizes by the same rule, with size_y as the extent along z; change
    // both together.
    auto size = [&](const char* key) {
      const auto it = c.fields.find(key);
      return it != c.fields.end() && it->is_number_integer() ? std::max(1, it->get<int>()) : 1;
    };
    return std::pair{size("size_x"), size("size_y")};
  }
  return std::nullopt;
}

bool WallEdit::place(const std::string& fixturePath, float x, float z, std::string& why) {
  if (!fixtureSize(fixturePath)) {
    why = "\"" + fixturePath + "\" is no fixture (no HouseObjectInfo on its root)";
    return false;
  }
  Json trial = doc_;
  Json* children = environmentChildren(trial, environmentPath_);
  // Without a '/' rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the name.
  // "Fixtures/Window_2x2" gives "Window_2x2".
  const std::string name = fixturePath.substr(fixturePath.rfind('/') + 1);
  children->push_back({{"prefab", fixturePath}, {"name", name}, {"position", Json::array({x, 0.0f, z})}});
  auto next = normalized(trial, why);
  if (!next) return false;
  // Judge where the layout rules put it: the last footprint is the new fixture.
  std::string error;
  const auto p = engine::Prefab::fromJson(path_, *next, error);
  const auto layout = p ? WallLayout::fromTemplate(*p, error) : std::nullopt;
  if (!layout || layout->footprints.empty()) {
    why = "the wall does not read back with it";
    return false;
  }
  const WallLayout::Footprint& added = layout->footprints.back();
  // The far edge may equal the board's: on a board 7 wide, a fixture 2 wide fits at x 5 (5 + 2 =
  // 7) but not at x 6 (8 > 7).
  if (added.x < 0 || added.z < 0 || added.x + added.sizeX > layout->width || added.z + added.sizeZ > layout->height) {
    why = name + " at " + cellText({added.x, added.z}) + " reaches off the board";
    return false;
  }
  // Stops one short of the end, or the new fixture would be found to overlap itself. The start
  // marker has a footprint in this list too, so the same test protects the start.
  for (std::size_t i = 0; i + 1 < layout->footprints.size(); ++i) {
    const WallLayout::Footprint& other = layout->footprints[i];
    if (!overlaps(added, other)) continue;
    why = other.startMarker ? name + " would cover the start" : name + " would cover " + other.name;
    return false;
  }
  return commit(std::move(*next), why);
}

int WallEdit::fixtureAt(GridCell cell) const {
  std::string why;
  const auto p = prefab(why);
  const engine::PrefabNode* environment = p ? p->root().find(environmentPath_) : nullptr;
  if (!environment) return -1;
  // The loop runs on after a hit, so the last child covering the cell wins. Its index counts the
  // children passed over as well, the start marker among them, because removeAt uses it on the
  // full array.
  int found = -1;
  const auto& children = environment->effectiveChildren();
  for (std::size_t i = 0; i < children.size(); ++i) {
    const engine::PrefabNode& child = children[i];
    if (child.tag == WallLayout::startMarkerTag) continue;
    for (const auto& c : child.effectiveComponents()) {
      if (c.type != "HouseObjectInfo") continue;
      const auto size = [&](const char* key) {
        const auto it = c.fields.find(key);
        return it != c.fields.end() && it->is_number_integer() ? std::max(1, it->get<int>()) : 1;
      };
      const WallLayout::Footprint f{
          truncated(child.position.x), truncated(child.position.z), size("size_x"), size("size_y"), false, child.name};
      if (covers(f, cell)) found = static_cast<int>(i);
    }
  }
  return found;
}

bool WallEdit::removeAt(GridCell cell, std::string& why) {
  const int index = fixtureAt(cell);
  if (index < 0) {
    why = "no fixture on " + cellText(cell);
    return false;
  }
  Json trial = doc_;
  Json* children = environmentChildren(trial, environmentPath_);
  // The index comes from the loader's list of children and is used on the document's array, so the
  // two must hold the same children in the same order.
  children->erase(children->begin() + index);
  auto next = normalized(trial, why);
  return next && commit(std::move(*next), why);
}

bool WallEdit::moveStart(GridCell cell, std::string& why) {
  const auto grid = layout_.grid();
  if (!grid || !grid->contains(cell)) {
    why = "the start must be on the board";
    return false;
  }
  if (grid->isBlocked(cell)) {
    why = "the start cannot stand on a fixture";
    return false;
  }
  // Refused here because commit might not catch it: on a wall not yet in normal form, normalising
  // alone would change the document and make an undo step.
  if (start() == cell) {
    why = "the start is there already";
    return false;
  }
  Json trial = doc_;
  Json* children = environmentChildren(trial, environmentPath_);
  Json* marker = nullptr;
  for (Json& c : *children)
    if (c.is_object() && c.value("tag", std::string()) == WallLayout::startMarkerTag) marker = &c;
  if (!marker) {
    why = "the wall has no start marker";
    return false;
  }
  // The marker keeps its height when its position is a full triple; otherwise it gets 0.
  const float y =
      (*marker).contains("position") && (*marker)["position"].is_array() && (*marker)["position"].size() == 3
          ? (*marker)["position"][1].get<float>()
          : 0.0f;
  (*marker)["position"] = Json::array({static_cast<float>(cell.x), y, static_cast<float>(cell.z)});
  auto next = normalized(trial, why);
  return next && commit(std::move(*next), why);
}

bool WallEdit::undo() { return restore(undo_, redo_); }

bool WallEdit::redo() { return restore(redo_, undo_); }

// The documents are moved, not copied, from one stack to the other. saved_ is left alone, so
// stepping back to the document last saved makes the wall count as unchanged again.
bool WallEdit::restore(std::vector<engine::Json>& from, std::vector<engine::Json>& keep) {
  if (from.empty()) return false;
  keep.push_back(std::move(doc_));
  doc_ = std::move(from.back());
  from.pop_back();
  relayout();
  return true;
}

bool WallEdit::write(const std::string& path, std::string& error) {
  const auto p = prefab(error);
  if (!p) {
    error = path + ": the wall does not load (" + error + "); nothing written";
    return false;
  }
  const std::string text = LayoutNormalizer::normalizedText(*p);
  // The folder on disk: where the template (or, for a new one, the one edited so far) is.
  const auto existing = engine::Resources::resolve(path_, ".json");
  if (!existing) {
    error = path_ + ".json is gone from the assets; nothing written";
    return false;
  }
  // The folder comes from the template edited so far and the file name from `path`, because a new
  // template has no file to resolve yet: "Walls/7x5/8" gives "8.json" beside the current file.
  const std::filesystem::path file = existing->parent_path() / (path.substr(path.rfind('/') + 1) + ".json");
  if (!engine::Files::writeAtomic(file, text)) {
    error = "cannot write " + file.string() + "; the old file is as it was";
    return false;
  }
  saved_ = doc_;
  return true;
}

bool WallEdit::save(std::string& error) { return write(path_, error); }

std::optional<std::string> WallEdit::saveAsNew(std::string& error) {
  const auto existing = engine::Resources::resolve(path_, ".json");
  if (!existing) {
    error = path_ + ".json is gone from the assets; nothing written";
    return std::nullopt;
  }
  // The folder as it is on disk now: the resource store's listing may be older.
  int highest = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(existing->parent_path(), ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string stem = entry.path().stem().string();
    // Names made of digits count, up to eight of them, which keeps stoi within an int. The empty
    // test is needed because all_of holds for an empty name. With 1, 2, 7 and "notes" in the
    // folder the highest is 7 and the new template is 8; gaps are not filled.
    if (!stem.empty() && std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        stem.size() < 9)
      highest = std::max(highest, std::stoi(stem));
  }
  const std::string next = path_.substr(0, path_.rfind('/') + 1) + std::to_string(highest + 1);
  if (!write(next, error)) return std::nullopt;
  // Changed after the write has succeeded, so a failed save goes on editing the old template. The
  // undo and redo steps carry over to the new one.
  path_ = next;
  return next;
}

}  // namespace game
