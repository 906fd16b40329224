#pragma once
// The Composer's wall editor (--scene Composer --walls Walls/7x5 --edit): one wall of the
// folder at a time, edited by hand with the solver's verdict beside it.
//
//  - Pick a wall: W / S or the arrows of the title row.
//  - Fixtures from the fixture catalogue (every template under "Fixtures"): A / D or the
//    arrows of the fixture row pick one; a click on a free cell, or Space at the cursor,
//    places it with its lower-left corner there; a click on a fixture, or Space over one,
//    takes it off. The layout rules keep everything on whole cells.
//  - The start: drag the painter to another cell, or P puts it at the cursor.
//  - The arrow keys move the cursor; the mouse moves it too.
//  - Backspace undoes, R redoes (or the Undo and Redo buttons), every edit one step.
//  - Enter saves the wall to the file it came from, N to a new template of the folder,
//    both in the normal form. A wall with a dead end or with cells that can never be
//    painted, or one that would be the same puzzle as another wall of the size (for N also
//    the wall it came from), asks first: the same save again saves it, Esc or any edit calls
//    it off. Leaving a wall with unsaved edits asks the same way. A new template changes
//    which of the folder's templates houses draw (never its last five): the status says so.
//
// After every edit the verdict (WallVerdict) is shown in the panel and on the board: cells
// that can never be painted in red; for a dead end the cells painted on the way in, the
// painter's cell there in purple and the cells lost in red. The panel also names a wall of
// the same size that is the same puzzle (PuzzleIdentity), which the wall check would refuse.
//
// The wall on screen is rebuilt from the edited document after each edit; it takes no swipes.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/editor/WallEdit.hpp"
#include "game/editor/WallVerdict.hpp"
#include "game/puzzle/WallController.hpp"

namespace game {

class ComposerEditor : public engine::Component {
 public:
  // ---- set by the scene ----
  engine::Ref<engine::GameObject> levelParent;  // the edited wall is built under it
  std::string wallsFolder = "Walls/7x5";
  std::string fixturesFolder = "Fixtures";
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> verdictText;
  engine::Ref<engine::Text> fixtureText;
  engine::Ref<engine::Text> statusText;
  engine::Ref<engine::Button> previousWallButton, nextWallButton;
  engine::Ref<engine::Button> previousFixtureButton, nextFixtureButton;
  engine::Ref<engine::Button> undoButton, redoButton, saveButton, saveNewButton;

  // Tile colours of the verdict on the board.
  static constexpr glm::vec4 lostColor{0.93f, 0.26f, 0.26f, 1.0f};
  static constexpr glm::vec4 deadEndPainterColor{0.55f, 0.30f, 0.80f, 1.0f};
  static constexpr glm::vec4 deadEndPaintedColor{0.55f, 0.78f, 0.97f, 1.0f};
  static constexpr glm::vec4 cursorColor{1.0f, 0.86f, 0.35f, 1.0f};
  static constexpr glm::vec4 blockedFootprintColor{0.95f, 0.55f, 0.45f, 1.0f};

  // ---- what it shows ----
  const std::vector<std::string>& walls() const { return walls_; }
  int wallIndex() const { return wallIndex_; }
  const WallEdit* edit() const { return edit_ ? &*edit_ : nullptr; }
  const WallVerdict* verdict() const { return verdict_ ? &*verdict_ : nullptr; }
  WallController* wall() const { return wall_.get(); }
  GridCell cursor() const { return cursor_; }
  const std::vector<std::string>& fixtures() const { return fixtures_; }
  const std::string& selectedFixture() const;
  // The other wall of the size that is the same puzzle, or "".
  const std::string& repeatOf() const { return repeatOf_; }
  const std::string& status() const { return status_; }
  // A save or a change of wall waits for its second press.
  bool confirming() const { return pending_ != Pending::None; }

  // ---- what the keys, the mouse and the buttons do ----
  void pickWall(int step);
  void pickFixture(int step);
  void moveCursor(int dx, int dz);
  void setCursor(GridCell cell);
  // Space: the selected fixture at the cell, or the fixture there off.
  void toggleAt(GridCell cell);
  void moveStartTo(GridCell cell);
  void undo();
  void redo();
  void save();
  void saveAsNew();
  void cancel();

  // The board cell under a screen point (pixels, origin lower left), or nullopt.
  std::optional<GridCell> cellAt(glm::vec2 screenPoint) const;
  // The centre of a cell of the wall on screen, in pixels.
  glm::vec2 screenPointOf(GridCell cell) const;

 protected:
  void start() override;
  void update() override;

 private:
  enum class Pending { None, Save, SaveAsNew, LeaveWall };

  void openWall(int index);
  void rebuild();
  void judge();
  void paintBoard();
  void showPanel();
  void frameCamera();
  void readKeys();
  void readMouse();
  void afterEdit(bool changed, const std::string& why, const std::string& done);
  bool confirmed(Pending action, const std::string& question);
  // The wall of the size that the edited wall would repeat if saved by `action`, or "".
  std::string repeatOnSave(Pending action) const;
  // What a change of the folder's listing from `before` to `after` does to the templates
  // houses draw, or "" when nothing.
  std::string drawnChange(const std::vector<std::string>& before, const std::vector<std::string>& after) const;
  void readFolderPuzzles();

  std::vector<std::string> walls_;
  int wallIndex_ = -1;
  std::vector<std::string> fixtures_;
  int fixtureIndex_ = 0;
  std::optional<WallEdit> edit_;
  std::optional<WallVerdict> verdict_;
  std::unique_ptr<engine::Prefab> shown_;  // the template the wall on screen was built from
  engine::Ref<engine::GameObject> wallObject_;
  engine::Ref<WallController> wall_;
  std::vector<glm::vec4> baseColors_;  // per tile of the board, as it was built
  GridCell cursor_{0, 0};
  std::string repeatOf_;
  std::string status_;
  Pending pending_ = Pending::None;
  int pendingWall_ = -1;
  // PuzzleIdentity keys of the size's walls (plain and filled folders), by path.
  std::map<std::string, std::string> puzzles_;
  // The mouse: a press on the start drags it; a press and release on one cell is a click.
  bool dragging_ = false;
  std::optional<GridCell> pressed_;
};

}  // namespace game
