#pragma once
// One wall template being edited: its document, the edits a level maker makes to it, their
// undo and redo, and saving it in its normal form.
//
// Callers may rely on:
//  - after every edit the document is in its normal form (LayoutNormalizer): the layout
//    helpers' rules have put every fixture and the start marker on whole cells, so a
//    position anywhere inside a cell lands on that cell;
//  - an edit either changes the wall and is one undo step, or changes nothing and says why
//    (off the board, over another fixture or the start, a fixture template without a
//    footprint...); undo and redo walk the steps and an edit after an undo drops the redo;
//  - a fixture is placed only wholly on the board and never over another fixture or the
//    start; the start moves only to a free cell of the board;
//  - save writes the normal form to the file the wall came from, saveAsNew to a new
//    template named after the folder's highest number plus one; both through an atomic
//    write, so a failed save leaves the old file as it was. Neither touches the resource
//    store's cache: a loaded template keeps what it was until the cache is cleared.
//
// Needs a Runtime and the game's component types (normalising makes and destroys an
// instance). Only walls whose board and Environment are in the file itself can be edited.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.hpp"
#include "game/puzzle/GridCell.hpp"
#include "game/puzzle/GridLayout.hpp"
#include "game/puzzle/WallLayout.hpp"

namespace game {

class WallEdit {
 public:
  // The template at a resource path ("Walls/7x5/3"), read from its file; nullopt with the
  // reason when it cannot be read or edited.
  static std::optional<WallEdit> open(const std::string& path, std::string& error);

  const std::string& path() const { return path_; }
  const engine::Json& document() const { return doc_; }
  // The plain layout of the document as it stands (board size, footprints).
  const WallLayout& layout() const { return layout_; }
  std::optional<GridLayout> grid() const { return layout_.grid(); }
  std::optional<GridCell> start() const { return layout_.startCell(); }
  // The document as the game's loader reads it (checked, nested fixtures resolved).
  std::unique_ptr<engine::Prefab> prefab(std::string& error) const;
  // Changed since it was opened or last saved.
  bool dirty() const { return doc_ != saved_; }

  // ---- edits ----
  // A fixture template ("Fixtures/Window_2x2") with its lower-left corner at `position`, in
  // cells of the board (fractions are floored by the layout rules).
  bool place(const std::string& fixturePath, float x, float z, std::string& why);
  // Takes off the fixture that covers the cell (the one placed last when several do).
  bool removeAt(GridCell cell, std::string& why);
  // Moves the start marker to the cell.
  bool moveStart(GridCell cell, std::string& why);
  // The index in the Environment's children of the fixture covering the cell, or -1.
  int fixtureAt(GridCell cell) const;

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  bool undo();
  bool redo();

  // ---- saving ----
  bool save(std::string& error);
  // Saves to "<folder>/<highest number + 1>" and edits that template from then on; returns
  // its path, or nullopt with the reason.
  std::optional<std::string> saveAsNew(std::string& error);

  // The footprint of a fixture template in cells (its root's HouseObjectInfo), or nullopt
  // when it is no fixture.
  static std::optional<std::pair<int, int>> fixtureSize(const std::string& fixturePath);

 private:
  WallEdit() = default;
  // The document normalised, with its layout; nullopt with the reason when the game's
  // loader refuses it.
  std::optional<engine::Json> normalized(const engine::Json& doc, std::string& why) const;
  // The Environment's children array of a document, or nullptr.
  static engine::Json* environmentChildren(engine::Json& doc, const std::string& environmentPath);
  bool commit(engine::Json next, std::string& why);
  bool write(const std::string& path, std::string& error);
  void relayout();
  // Undo and redo: the wall becomes the last of `from`, and the wall it was goes on `keep`.
  bool restore(std::vector<engine::Json>& from, std::vector<engine::Json>& keep);

  std::string path_;
  std::string environmentPath_;  // "Environment": the Environment object, from the root
  engine::Json doc_;
  engine::Json saved_;
  WallLayout layout_;
  std::vector<engine::Json> undo_;
  std::vector<engine::Json> redo_;
};

}  // namespace game
