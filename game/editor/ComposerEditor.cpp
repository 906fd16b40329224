/*
 * Edits wall templates in the running game: fixtures go on and off, the start moves, and each
 * change is judged at once. start gathers walls, fixtures and puzzle keys, then opens the first
 * wall. Keys, mouse and buttons lead to the same few operations on edit_; afterEdit sends a
 * successful one through rebuild, which instantiates the wall afresh, and on to judge, paintBoard
 * and showPanel. The verdict's layout bounds the cursor and mouse picking. Leaving unsaved edits
 * or saving a doubtful wall waits in pending_ until asked for again.
 */
#include "game/editor/ComposerEditor.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/editor/PuzzleIdentity.hpp"
#include "game/puzzle/HouseDraws.hpp"

namespace game {

namespace {

// The share of the screen's height the wall may take, and where its centre sits (from the
// bottom): the title row is above it, the panel below.
constexpr float wallShare = 0.42f;
constexpr float wallCentre = 0.685f;
constexpr float wallWidthShare = 0.9f;

// With "walls/6x8/filled/" the slash goes first, then the 7 characters of "/filled", leaving
// "walls/6x8". A folder without that ending loses only its slash.
std::string sizeFolderOf(const std::string& folder) {
  const std::string f = folder.ends_with('/') ? folder.substr(0, folder.size() - 1) : folder;
  return f.ends_with("/filled") ? f.substr(0, f.size() - 7) : f;
}

// selectedFixture returns a reference, so its answer for an empty list has to outlive the call.
const std::string noFixture;

}  // namespace

const std::string& ComposerEditor::selectedFixture() const {
  return fixtures_.empty() ? noFixture : fixtures_[static_cast<std::size_t>(fixtureIndex_)];
}

void ComposerEditor::start() {
  engine::Time::setTargetFrameRate(60);
  const std::string folder = wallsFolder.ends_with('/') ? wallsFolder.substr(0, wallsFolder.size() - 1) : wallsFolder;
  for (const auto& name : engine::Resources::list(folder)) walls_.push_back(folder + "/" + name);
  for (const auto& name : engine::Resources::list(fixturesFolder)) {
    const std::string path = fixturesFolder + "/" + name;
    // Only paths that fixtureSize can give a size for are offered; the footprint on the board is
    // drawn from that size.
    if (WallEdit::fixtureSize(path)) fixtures_.push_back(path);
  }
  // A small window is the piece a level maker reaches for first.
  for (std::size_t i = 0; i < fixtures_.size(); ++i)
    if (fixtures_[i].ends_with("/Window_1x1")) fixtureIndex_ = static_cast<int>(i);

  const auto bind = [this](engine::Ref<engine::Button>& button, const char* key, auto action) {
    // A button left unset is skipped; its action stays within reach through the keys in readKeys.
    if (button) button->onClick.add(this, key, action);
  };
  bind(previousWallButton, "previousWall", [this] { pickWall(-1); });
  bind(nextWallButton, "nextWall", [this] { pickWall(1); });
  bind(previousFixtureButton, "previousFixture", [this] { pickFixture(-1); });
  bind(nextFixtureButton, "nextFixture", [this] { pickFixture(1); });
  bind(undoButton, "undo", [this] { undo(); });
  bind(redoButton, "redo", [this] { redo(); });
  bind(saveButton, "save", [this] { save(); });
  bind(saveNewButton, "saveAsNew", [this] { saveAsNew(); });

  // Has to come before openWall, whose judging looks for repeats among these keys.
  readFolderPuzzles();
  if (walls_.empty()) {
    status_ = "\"" + wallsFolder + "\" holds no wall template";
    engine::Log::warning("composer", status_);
    showPanel();
    return;
  }
  openWall(0);
}

// Fills puzzles_ with one key per wall, from both the plain folder and its "filled" one, whichever
// of them wallsFolder names. A wall that does not load, or has no grid or start, is passed over
// silently and so is never reported as a repeat. The keys describe the files, not unsaved edits;
// the two save methods keep them up to date.
void ComposerEditor::readFolderPuzzles() {
  const std::string plain = sizeFolderOf(wallsFolder);
  for (const std::string& folder : {plain, plain + "/filled"}) {
    for (const auto& name : engine::Resources::list(folder)) {
      const std::string path = folder + "/" + name;
      const engine::Prefab* prefab = engine::Resources::load(path);
      std::string error;
      const auto layout = prefab ? WallLayout::fromTemplate(*prefab, error) : std::nullopt;
      const auto grid = layout ? layout->grid() : std::nullopt;
      const auto start = layout ? layout->startCell() : std::nullopt;
      if (grid && start) puzzles_[path] = PuzzleIdentity::key(*grid, *start);
    }
  }
}

// The new edit replaces edit_ only once it has opened: on failure the previous wall, its edits and
// wallIndex_ stay as they were, and only the status changes. A waiting confirmation is dropped
// either way.
void ComposerEditor::openWall(int index) {
  if (index < 0 || index >= static_cast<int>(walls_.size())) return;
  std::string error;
  auto edit = WallEdit::open(walls_[static_cast<std::size_t>(index)], error);
  pending_ = Pending::None;
  if (!edit) {
    status_ = error;
    engine::Log::error("composer", error);
    showPanel();
    return;
  }
  edit_ = std::move(edit);
  wallIndex_ = index;
  cursor_ = edit_->start().value_or(GridCell{0, 0});
  status_ = "Editing " + edit_->path();
  rebuild();
}

// Replaces the wall on screen with one built from edit_. Both pointers are cleared before the
// prefab is made, so a failure leaves no wall rather than a pointer to the destroyed one. The edit
// and its history live in edit_, not in the object, and survive this.
void ComposerEditor::rebuild() {
  if (wallObject_) engine::destroy(wallObject_.get());
  wallObject_ = nullptr;
  wall_ = nullptr;
  std::string error;
  shown_ = edit_->prefab(error);
  if (!shown_) {
    status_ = edit_->path() + " does not load: " + error;
    showPanel();
    return;
  }
  engine::GameObject* o = shown_->instantiate(levelParent ? &levelParent->transform() : nullptr);
  o->setPrefabSource(edit_->path());
  // Face the camera: the wall's outside (+y) toward -z, its rows running up.
  o->transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  wallObject_ = o;
  if (auto* wall = o->getComponent<WallController>()) {
    wall->canPaint = false;  // the editor's clicks are no swipes
    wall->prepare();
    // wall_ is set only for a prepared wall; picking, painting and framing test it before they
    // touch the board.
    if (wall->prepared()) {
      wall->showPainter(false);
      wall_ = wall;
    }
  }
  // The board's own colours (tiles, blocked cells, the painted start) under the verdict's.
  baseColors_.clear();
  // Taken before judge paints anything, or the verdict's tints would become the base. A missing
  // tile or renderer still gets an entry, white, so that index k means the same tile here and in
  // paintBoard.
  if (wall_) {
    for (const auto& ref : wall_->board->tiles) {
      const auto* renderer = ref ? ref->gameObject().getComponent<engine::MeshRenderer>() : nullptr;
      baseColors_.push_back(renderer ? renderer->color() : glm::vec4(1.0f));
    }
  }
  frameCamera();
  judge();
}

// Works out the verdict and the repeat from edit_ alone, then refreshes board and panel. Without a
// grid or a start there is no verdict, and then paintBoard, cellAt and moveCursor do nothing. The
// wall's own entry in puzzles_ is skipped, since it would match itself until edited.
void ComposerEditor::judge() {
  verdict_.reset();
  repeatOf_.clear();
  const auto grid = edit_ ? edit_->grid() : std::nullopt;
  const auto start = edit_ ? edit_->start() : std::nullopt;
  if (grid && start) {
    verdict_ = WallVerdict::judge(*grid, *start);
    const std::string key = PuzzleIdentity::key(*grid, *start);
    for (const auto& [path, other] : puzzles_) {
      if (path != edit_->path() && other == key) {
        repeatOf_ = path;
        break;
      }
    }
  }
  paintBoard();
  showPanel();
}

// Recolours every tile from its base colour, so repeated calls do not build up tints. Later rules
// win: unpaintable, then the dead end's painted cells, its stranded cells and its painter. The
// footprint and the cursor are blended over the result, so some of the verdict's colour still
// shows through.
void ComposerEditor::paintBoard() {
  if (!wall_ || !wall_->board || !verdict_) return;
  BoardController& board = *wall_->board;
  const GridLayout& grid = verdict_->layout;
  // The cells the selected fixture would cover from the cursor, unless a fixture is there.
  GridBits footprint;
  bool fits = true;
  if (edit_->fixtureAt(cursor_) < 0) {
    if (const auto size = WallEdit::fixtureSize(selectedFixture())) {
      for (int dz = 0; dz < size->second; ++dz) {
        for (int dx = 0; dx < size->first; ++dx) {
          const GridCell c{cursor_.x + dx, cursor_.z + dz};
          if (!grid.contains(c) || grid.isBlocked(c) || c == verdict_->start) fits = false;
          // Cells off the board make the fixture unfit but have no index to mark. A 2 x 1 fixture
          // with the cursor in the last column marks one cell, in the colour for a footprint that
          // does not fit.
          if (grid.contains(c)) footprint.set(grid.index(c));
        }
      }
    }
  }
  for (std::size_t k = 0; k < board.tiles.size() && k < baseColors_.size(); ++k) {
    TileController* tile = board.tiles[k].get();
    if (!tile) continue;
    const GridCell c{tile->x_pos, tile->z_pos};
    if (!grid.contains(c)) continue;
    const int i = grid.index(c);
    glm::vec4 color = baseColors_[k];
    if (verdict_->unpaintable.test(i)) color = lostColor;
    if (const auto& dead = verdict_->deadEnd) {
      if (dead->painted.test(i)) color = deadEndPaintedColor;
      if (dead->stranded.test(i)) color = lostColor;
      if (dead->painter == c) color = deadEndPainterColor;
    }
    if (footprint.test(i)) color = glm::mix(color, fits ? cursorColor : blockedFootprintColor, 0.7f);
    if (c == cursor_) color = glm::mix(color, cursorColor, 0.8f);
    if (auto* renderer = tile->gameObject().getComponent<engine::MeshRenderer>()) renderer->setColor(color);
  }
}

void ComposerEditor::showPanel() {
  if (titleText) {
    // The number shown counts from 1: index 0 of five walls reads "1 of 5".
    titleText->text = walls_.empty() || wallIndex_ < 0
                          ? wallsFolder
                          : (edit_ ? edit_->path() : walls_[static_cast<std::size_t>(wallIndex_)]) + "   " +
                                std::to_string(wallIndex_ + 1) + " of " + std::to_string(walls_.size()) +
                                (edit_ && edit_->dirty() ? "   unsaved" : "");
  }
  if (verdictText) {
    std::string text;
    if (verdict_) {
      for (const auto& line : verdict_->lines()) text += (text.empty() ? "" : "\n") + line;
      if (!repeatOf_.empty()) text += "\nThe same puzzle as " + repeatOf_ + " (a repeat)";
    }
    verdictText->text = text;
  }
  if (fixtureText) {
    const auto size = WallEdit::fixtureSize(selectedFixture());
    // Keeps what follows the last slash. With no slash rfind gives npos, and npos + 1 wraps to 0,
    // which keeps the whole name.
    const std::string name = selectedFixture().substr(selectedFixture().rfind('/') + 1);
    fixtureText->text =
        fixtures_.empty()
            ? "No fixtures in \"" + fixturesFolder + "\""
            : name + (size ? "  (" + std::to_string(size->first) + " x " + std::to_string(size->second) + ")"
                           : std::string());
  }
  if (statusText) statusText->text = status_;
}

// Moves the camera back until the wall fits both shares; the larger distance wins. For a board 6
// wide and 10 high, a 60 degree field of view and aspect 0.5625, height asks for about 20.6 and
// width for about 10.3, so 20.6 is used. The picture is then 23.8 high, of which 10 is 42%. The
// lift is about 4.4, and lowering the camera by it raises the wall in the picture.
void ComposerEditor::frameCamera() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !wall_ || !wall_->board) return;
  const float w = static_cast<float>(std::max(1, wall_->board->width()));
  const float h = static_cast<float>(std::max(1, wall_->board->height()));
  const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  const float aspect = engine::Camera::screenAspect();
  const float distance =
      std::max(h / (wallShare * 2.0f * tanHalf), w / (wallWidthShare * 2.0f * tanHalf * std::max(aspect, 0.1f)));
  // The wall's centre sits above the middle of the picture by this much.
  const float lift = (wallCentre - 0.5f) * 2.0f * distance * tanHalf;
  const glm::vec3 centre = wallObject_ ? wallObject_->transform().position() : glm::vec3(0.0f);
  camera->transform().setPosition(centre + glm::vec3(0.0f, -lift, -distance));
  camera->transform().lookAt(centre + glm::vec3(0.0f, -lift, 0.0f));
}

// Takes the ray through the screen point into the tiles' local space, where the board is the plane
// y = 0 and a cell is one unit square, and finds where it meets that plane. There is no cell when
// the ray runs along the plane, when the plane lies behind its origin, or when the hit is off the
// board.
std::optional<GridCell> ComposerEditor::cellAt(glm::vec2 screenPoint) const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera || !wall_ || !wall_->board || !wall_->board->tilesParent || !verdict_) return std::nullopt;
  const engine::Ray ray = camera->screenPointToRay(screenPoint);
  const glm::mat4 toLocal = wall_->board->tilesParent->transform().worldToLocalMatrix();
  const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
  // The 0 keeps the parent's translation out: a direction only turns and scales.
  const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
  if (std::abs(direction.y) < 1e-6f) return std::nullopt;
  const float t = -origin.y / direction.y;
  if (t < 0.0f) return std::nullopt;
  const glm::vec3 hit = origin + t * direction;
  // Rounding must go down, not toward zero: a hit at x = -0.2 becomes -1 and is rejected, where a
  // plain cast would give column 0.
  const GridCell cell{static_cast<int>(std::floor(hit.x)), static_cast<int>(std::floor(hit.z))};
  if (!verdict_->layout.contains(cell)) return std::nullopt;
  return cell;
}

// The reverse of cellAt, through the middle of the cell: (2, 3) becomes the local point (2.5, 0,
// 3.5). Without a camera or a board the answer is (0, 0).
glm::vec2 ComposerEditor::screenPointOf(GridCell cell) const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera || !wall_ || !wall_->board || !wall_->board->tilesParent) return glm::vec2(0.0f);
  const glm::vec3 world = wall_->board->tilesParent->transform().transformPoint(
      {static_cast<float>(cell.x) + 0.5f, 0.0f, static_cast<float>(cell.z) + 0.5f});
  return glm::vec2(camera->worldToScreenPoint(world));
}

void ComposerEditor::update() {
  readKeys();
  readMouse();
}

void ComposerEditor::readKeys() {
  using engine::Input;
  using engine::Key;
  if (Input::getKeyDown(Key::W)) pickWall(-1);
  if (Input::getKeyDown(Key::S)) pickWall(1);
  if (Input::getKeyDown(Key::A)) pickFixture(-1);
  if (Input::getKeyDown(Key::D)) pickFixture(1);
  if (Input::getKeyDown(Key::Left)) moveCursor(-1, 0);
  if (Input::getKeyDown(Key::Right)) moveCursor(1, 0);
  // Rows run up the wall with z, so Up adds to it.
  if (Input::getKeyDown(Key::Up)) moveCursor(0, 1);
  if (Input::getKeyDown(Key::Down)) moveCursor(0, -1);
  if (Input::getKeyDown(Key::Space)) toggleAt(cursor_);
  if (Input::getKeyDown(Key::P)) moveStartTo(cursor_);
  if (Input::getKeyDown(Key::Backspace)) undo();
  if (Input::getKeyDown(Key::R)) redo();
  if (Input::getKeyDown(Key::Enter)) save();
  if (Input::getKeyDown(Key::N)) saveAsNew();
  if (Input::getKeyDown(Key::Escape)) cancel();
}

// A press only records what was pressed; the release acts. Pressing the start begins a drag, and
// pressing another cell remembers it for a toggle. A press on the panel or off the board leaves
// both cleared, so its release does nothing. With no button event the cursor follows the mouse.
void ComposerEditor::readMouse() {
  using engine::Input;
  const glm::vec2 mouse = Input::mousePosition();
  const std::optional<GridCell> cell = cellAt(mouse);
  if (Input::getMouseButtonDown(0)) {
    pressed_.reset();
    dragging_ = false;
    // A press on a button belongs to the panel.
    if (engine::EventSystem::isPointerOverGameObject() || !cell) return;
    if (edit_ && edit_->start() == *cell)
      dragging_ = true;
    else
      pressed_ = cell;
    setCursor(*cell);
    return;
  }
  if (Input::getMouseButtonUp(0)) {
    // Dropping the start on its own cell or off the board leaves it where it was, with no edit
    // made.
    if (dragging_ && cell && edit_ && edit_->start() != *cell) moveStartTo(*cell);
    // Sliding to another cell before the release calls the toggle off. The test of pressed_ itself
    // is needed: two empty optionals compare equal, and *cell would then read an empty one.
    if (!dragging_ && pressed_ && cell == pressed_) toggleAt(*cell);
    dragging_ = false;
    pressed_.reset();
    return;
  }
  if (cell && *cell != cursor_ && !engine::EventSystem::isPointerOverGameObject()) setCursor(*cell);
}

void ComposerEditor::setCursor(GridCell cell) {
  if (verdict_ && !verdict_->layout.contains(cell)) return;
  if (cell == cursor_) return;
  cursor_ = cell;
  paintBoard();
}

// Stops at the edges: Right from column 5 of a board 6 wide gives 5 again, and setCursor returns
// without a repaint. The inner max keeps the upper bound from falling below 0, which std::clamp
// does not allow.
void ComposerEditor::moveCursor(int dx, int dz) {
  if (!verdict_) return;
  const GridLayout& g = verdict_->layout;
  setCursor({std::clamp(cursor_.x + dx, 0, std::max(0, g.width() - 1)),
             std::clamp(cursor_.z + dz, 0, std::max(0, g.height() - 1))});
}

void ComposerEditor::pickFixture(int step) {
  if (fixtures_.empty()) return;
  const int n = static_cast<int>(fixtures_.size());
  // The second modulo is for steps below zero: from 0 of 5, -1 % 5 is -1 in C++, and (-1 + 5) % 5
  // gives 4, the last one.
  fixtureIndex_ = ((fixtureIndex_ + step) % n + n) % n;
  paintBoard();
  showPanel();
}

// Steps round the list, but unsaved edits are left only when the same target is picked twice
// running. Picking the next wall and then the previous one asks again, because pendingWall_
// differs.
void ComposerEditor::pickWall(int step) {
  if (walls_.empty()) return;
  const int n = static_cast<int>(walls_.size());
  const int target = ((wallIndex_ + step) % n + n) % n;
  if (edit_ && edit_->dirty() && !(pending_ == Pending::LeaveWall && pendingWall_ == target)) {
    pending_ = Pending::LeaveWall;
    pendingWall_ = target;
    status_ = "Unsaved edits on " + edit_->path() + ": pick " + walls_[static_cast<std::size_t>(target)] +
              " again to leave them, Esc to stay";
    showPanel();
    return;
  }
  openWall(target);
}

// Every edit ends here, done or not, and drops a waiting confirmation, so a save confirmed for one
// state of the wall cannot go through for another. The status is set before rebuild, which shows
// it or replaces it when the prefab does not load. A refused edit left the wall alone and needs
// only the panel.
void ComposerEditor::afterEdit(bool changed, const std::string& why, const std::string& done) {
  pending_ = Pending::None;
  status_ = changed ? done : "Not done: " + why;
  if (changed)
    rebuild();
  else
    showPanel();
}

void ComposerEditor::toggleAt(GridCell cell) {
  if (!edit_) return;
  std::string why;
  // An occupied cell means removal, whichever fixture is selected; only a free cell takes the
  // selected one.
  if (edit_->fixtureAt(cell) >= 0) {
    const bool changed = edit_->removeAt(cell, why);
    afterEdit(changed, why, "Took the fixture off (" + std::to_string(cell.x) + ", " + std::to_string(cell.z) + ")");
    return;
  }
  if (fixtures_.empty()) {
    afterEdit(false, "no fixture to place", "");
    return;
  }
  const std::string& fixture = selectedFixture();
  // A point inside the cell: the layout rules put the fixture on the cell's corner.
  const bool changed = edit_->place(fixture, static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.z) + 0.5f, why);
  afterEdit(changed, why,
            "Placed " + fixture.substr(fixture.rfind('/') + 1) + " at (" + std::to_string(cell.x) + ", " +
                std::to_string(cell.z) + ")");
}

void ComposerEditor::moveStartTo(GridCell cell) {
  if (!edit_) return;
  std::string why;
  const bool changed = edit_->moveStart(cell, why);
  afterEdit(changed, why, "The start is now (" + std::to_string(cell.x) + ", " + std::to_string(cell.z) + ")");
}

void ComposerEditor::undo() {
  if (!edit_) return;
  const bool changed = edit_->undo();
  afterEdit(changed, "nothing to undo", "Undone");
}

void ComposerEditor::redo() {
  if (!edit_) return;
  const bool changed = edit_->redo();
  afterEdit(changed, "nothing to redo", "Redone");
}

std::string ComposerEditor::repeatOnSave(Pending action) const {
  // Saved over its own file the wall may match any other wall of the size; saved as a new
  // template, the file it came from too (as that file stands, not as edited).
  if (action != Pending::SaveAsNew) return repeatOf_;
  const auto grid = edit_ ? edit_->grid() : std::nullopt;
  const auto start = edit_ ? edit_->start() : std::nullopt;
  if (!grid || !start) return "";
  // No path is left out here, so saving an unedited wall as new matches its own file and asks
  // first.
  const std::string key = PuzzleIdentity::key(*grid, *start);
  for (const auto& [path, other] : puzzles_)
    if (other == key) return path;
  return "";
}

// Lets a save through at once when the verdict is clean and the puzzle is no repeat. Otherwise the
// first request stores the action, explains and returns false, and the second one for the same
// action returns true. With a dead end, Enter asks and Enter again saves, but Enter followed by N
// asks anew.
bool ComposerEditor::confirmed(Pending action, const std::string& what) {
  const std::string repeat = repeatOnSave(action);
  if (verdict_ && verdict_->clean() && repeat.empty()) return true;
  if (pending_ == action) {
    pending_ = Pending::None;
    return true;
  }
  pending_ = action;
  // The first problem that applies is the one named. An empty text here means the wall is clean,
  // and then repeat cannot be empty, or the early return would have been taken; the sentence below
  // relies on that.
  const std::string problem = !verdict_                     ? "This wall cannot be judged"
                              : verdict_->unpaintable.any() ? "This wall has cells that can never be painted"
                              : !verdict_->startOnBoard     ? "This wall has no start on a free cell"
                              : !verdict_->clean()          ? "This wall has a dead end"
                                                            : "";
  const std::string same = repeat.empty() ? "" : "the same puzzle as " + repeat;
  status_ = (problem.empty() ? "It is " + same : problem + (same.empty() ? "" : ", and is " + same)) + ". " + what +
            " again to save it anyway, Esc to keep editing";
  showPanel();
  return false;
}

// Compares what HouseDraws makes of the two lists, by file name without the folder. An empty
// answer means the added wall changes nothing in the draw; otherwise the text names the draw after
// and before.
std::string ComposerEditor::drawnChange(const std::vector<std::string>& before,
                                        const std::vector<std::string>& after) const {
  const auto names = [](const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const auto& p : paths) out.push_back(p.substr(p.rfind('/') + 1));
    return HouseDraws::describe(HouseDraws::drawn(out));
  };
  const std::string was = names(before), now = names(after);
  if (was == now) return "";
  return "Houses now draw " + now + " of " + wallsFolder + ", no longer " + was +
         ": walls check fails until --accept-draws takes it";
}

void ComposerEditor::save() {
  if (!edit_ || !confirmed(Pending::Save, "Save (Enter)")) return;
  std::string error;
  if (edit_->save(error)) {
    status_ = "Saved " + edit_->path();
    // Later repeat checks then compare with the wall as saved. After a failed save the old key
    // stays, as the new state was not written.
    if (verdict_) puzzles_[edit_->path()] = PuzzleIdentity::key(verdict_->layout, verdict_->start);
    engine::Log::info("composer", status_);
  } else {
    status_ = error;
    engine::Log::error("composer", error);
  }
  showPanel();
}

void ComposerEditor::saveAsNew() {
  if (!edit_ || !confirmed(Pending::SaveAsNew, "Save as new (N)")) return;
  std::string error;
  if (const auto path = edit_->saveAsNew(error)) {
    // A copy, since the draw has to be compared without and with the new wall. The wall goes last
    // in walls_, whatever its name, and becomes the current one.
    const std::vector<std::string> before = walls_;
    walls_.push_back(*path);
    wallIndex_ = static_cast<int>(walls_.size()) - 1;
    status_ = "Saved as " + *path;
    if (const std::string change = drawnChange(before, walls_); !change.empty()) {
      status_ += ". " + change;
      engine::Log::warning("composer", change);
    }
    if (verdict_) puzzles_[*path] = PuzzleIdentity::key(verdict_->layout, verdict_->start);
    engine::Log::info("composer", status_);
    judge();  // another wall now, and maybe a repeat of the one it came from
  } else {
    status_ = error;
    engine::Log::error("composer", error);
    showPanel();
  }
}

// Withdraws only the waiting question, whether about leaving or saving; the edits themselves stay.
void ComposerEditor::cancel() {
  if (pending_ == Pending::None) return;
  pending_ = Pending::None;
  status_ = "Called off";
  showPanel();
}

}  // namespace game
