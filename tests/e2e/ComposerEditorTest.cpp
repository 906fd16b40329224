// The wall editor as a level maker uses it: the game's own runtime and scenes headless
// (`coatwork --scene Composer --walls Walls/7x5 --edit`), the mouse and the keys, on a copy of
// the shipped assets so that its saves are its own. What it saves is read back through the
// game's own loader.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Application.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "game/editor/ComposerEditor.hpp"
#include "game/editor/LayoutNormalizer.hpp"
#include "game/editor/WallEdit.hpp"
#include "game/level/WallCatalogue.hpp"
#include "game/puzzle/Solver.hpp"
#include "game/puzzle/WallLayout.hpp"
#include "game/scenes/Scenes.hpp"
#include "support/AssetsCopy.hpp"
#include "support/TestRuntime.hpp"

namespace {

namespace fs = std::filesystem;
using game::GridCell;
using game::GridLayout;

// A free cell of `grid` (not the start) for which `fits` holds, scanning bottom row first.
template <class Fits>
std::optional<GridCell> findCell(const GridLayout& grid, GridCell start, Fits&& fits) {
  for (int z = 0; z < grid.height(); ++z)
    for (int x = 0; x < grid.width(); ++x)
      if (const GridCell c{x, z}; !grid.isBlocked(c) && c != start && fits(c)) return c;
  return std::nullopt;
}

// Whether the wall can be finished from the start whatever the player does.
bool clean(const GridLayout& grid, GridCell start) {
  const game::Solver solver(grid);
  return solver.freeCells().minus(solver.startPainted(start)).isSubsetOf(solver.coverableCells(start)) &&
         !solver.findDeadEnd(start);
}

class ComposerEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::copyShippedAssets(assets_.path(), "7x5");

    engine::AppConfig config;
    config.headless = true;
    config.dataDir = data_.path().string();
    config.seed = 5;
    runtime_ = engine::Application::create(config);
    input = engine::Application::scriptedInput(*runtime_);
    engine::Resources::setRoot(assets_.path());
    engine::Resources::clearCache();
    game::SceneOptions options;
    options.composerWalls = "Walls/7x5";
    options.composerEdit = true;
    game::registerScenes(options);
    engine::SceneManager::get().registerScene("Nothing", [] {});
    engine::SceneManager::get().loadSceneNow("Composer");
    step(3);
    editor = engine::findObjectOfType<game::ComposerEditor>();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->edit(), nullptr) << editor->status();
    ASSERT_NE(editor->verdict(), nullptr);
  }

  void TearDown() override {
    runtime_.reset();
    engine::Prefs::close();
    engine::Resources::setRoot(COATWORK_DEFAULT_ASSETS);
    engine::Resources::clearCache();
  }

  void step(int frames = 1) { runtime_->step(frames); }

  void click(GridCell cell) {
    const glm::vec2 p = editor->screenPointOf(cell);
    input->mouseMove(p);
    input->mouseDown(p, 1);
    input->mouseUp(p, 2);
    step(4);
  }
  void press(engine::Key key) {
    input->keyPress(key);
    step(2);
  }
  // Arrow keys from the cursor to the cell.
  void cursorTo(GridCell cell) {
    while (editor->cursor().x < cell.x) press(engine::Key::Right);
    while (editor->cursor().x > cell.x) press(engine::Key::Left);
    while (editor->cursor().z < cell.z) press(engine::Key::Up);
    while (editor->cursor().z > cell.z) press(engine::Key::Down);
    ASSERT_EQ(editor->cursor(), cell);
  }

  std::string verdictText() const { return editor->verdictText ? editor->verdictText->text : std::string(); }

  glm::vec4 tileColor(GridCell c) const {
    const auto* tile = editor->wall()->board->GetTile(c.x, c.z);
    return tile->gameObject().getComponent<engine::MeshRenderer>()->color();
  }

  fs::path file(const std::string& path) const { return assets_.path() / (path + ".json"); }

  // Leaves the editor and reads a saved template the way the game reads every template.
  struct ReadBack {
    bool namesWall = false;
    bool normalForm = false;
    std::optional<GridLayout> grid;
    std::optional<GridCell> start;
  };
  ReadBack readBack(const std::string& path) {
    engine::SceneManager::get().loadSceneNow("Nothing");
    step(2);
    engine::Resources::clearCache();
    ReadBack r;
    r.namesWall = game::WallCatalogue::namesWall(path);
    const engine::Prefab* prefab = engine::Resources::load(path);
    if (!prefab) return r;
    const auto text = engine::Resources::loadBytes(path, ".json");
    r.normalForm = text && *text == game::LayoutNormalizer::normalizedText(*prefab);
    std::string error;
    if (const auto layout = game::WallLayout::fromTemplate(*prefab, error)) {
      r.grid = layout->grid();
      r.start = layout->startCell();
    }
    return r;
  }

  engine::ScriptedInput* input = nullptr;
  game::ComposerEditor* editor = nullptr;

 private:
  testsupport::TempDir data_;
  testsupport::TempDir assets_;
  std::unique_ptr<engine::Runtime> runtime_;
};

TEST_F(ComposerEditing, AFixtureThatStrandsACellChangesTheVerdictUndoBringsItBackAndTheSavedWallReadsBack) {
  EXPECT_EQ(editor->edit()->path(), "Walls/7x5/1");
  EXPECT_EQ(editor->walls().size(), 12u);
  const GridLayout original = *editor->edit()->grid();
  const GridCell start = *editor->edit()->start();
  ASSERT_TRUE(editor->verdict()->clean()) << "every shipped wall starts clean";
  EXPECT_NE(verdictText().find("Solvable, no dead end"), std::string::npos) << verdictText();

  // A cell whose blocking leaves another cell no slide can reach.
  const auto strands = [&](GridCell c) {
    GridLayout g = original;
    g.setBlocked(c.x, c.z);
    const game::Solver solver(g);
    return solver.freeCells().minus(solver.startPainted(start)).minus(solver.coverableCells(start)).any();
  };
  const auto cell = findCell(original, start, strands);
  ASSERT_TRUE(cell.has_value()) << "no cell of Walls/7x5/1 strands another";
  ASSERT_EQ(game::WallEdit::fixtureSize(editor->selectedFixture()), (std::pair{1, 1})) << editor->selectedFixture();

  click(*cell);
  ASSERT_TRUE(editor->edit()->grid()->isBlocked(*cell)) << editor->status();
  ASSERT_NE(editor->verdict(), nullptr);
  EXPECT_FALSE(editor->verdict()->clean());
  const game::GridBits lost = editor->verdict()->unpaintable;
  ASSERT_TRUE(lost.any());
  EXPECT_NE(verdictText().find("can never be painted"), std::string::npos) << verdictText();
  EXPECT_NE(editor->statusText->text.find("Placed"), std::string::npos) << editor->statusText->text;
  const GridCell shown = original.cellAt(lost.next(0));
  EXPECT_EQ(tileColor(shown), game::ComposerEditor::lostColor) << "the lost cell is red on the board";
  EXPECT_NE(editor->titleText->text.find("unsaved"), std::string::npos);

  press(engine::Key::Backspace);
  EXPECT_EQ(*editor->edit()->grid(), original);
  EXPECT_FALSE(editor->edit()->dirty());
  EXPECT_TRUE(editor->verdict()->clean());
  EXPECT_NE(verdictText().find("Solvable, no dead end"), std::string::npos) << verdictText();
  EXPECT_NE(tileColor(shown), game::ComposerEditor::lostColor);

  // Drag the painter to another start that keeps the wall clean, and save.
  const auto newStart = findCell(original, start, [&](GridCell c) { return clean(original, c); });
  ASSERT_TRUE(newStart.has_value());
  const glm::vec2 from = editor->screenPointOf(start), to = editor->screenPointOf(*newStart);
  input->mouseMove(from);
  step(input->mouseDrag(from, to, 6) + 2);
  ASSERT_EQ(editor->edit()->start(), newStart) << editor->status();
  EXPECT_TRUE(editor->verdict()->clean());
  const fs::path shippedFile = fs::path(COATWORK_DEFAULT_ASSETS) / "Walls/7x5/1.json";
  const auto shippedText = engine::Files::readText(shippedFile);
  press(engine::Key::Enter);
  EXPECT_EQ(editor->status(), "Saved Walls/7x5/1");
  EXPECT_FALSE(editor->edit()->dirty());

  const ReadBack saved = readBack("Walls/7x5/1");
  EXPECT_TRUE(saved.namesWall) << "the game's catalogue takes the saved wall";
  EXPECT_TRUE(saved.normalForm) << "saved in the normal form";
  ASSERT_TRUE(saved.grid.has_value());
  EXPECT_EQ(*saved.grid, original) << "the undone fixture is not in the file";
  EXPECT_EQ(saved.start, newStart);
  // The editor wrote into the assets folder it was given, nowhere else.
  EXPECT_EQ(engine::Files::readText(shippedFile), shippedText);
}

TEST_F(ComposerEditing, AWallWithADeadEndIsSavedOnlyOnTheSecondAskAndAsANewTemplate) {
  const GridLayout original = *editor->edit()->grid();
  const GridCell start = *editor->edit()->start();
  // A cell whose blocking leaves every cell paintable but lets the player walk into a dead end.
  const auto deadEnd = [&](GridCell c) {
    GridLayout g = original;
    g.setBlocked(c.x, c.z);
    const game::Solver solver(g);
    return solver.freeCells().minus(solver.startPainted(start)).isSubsetOf(solver.coverableCells(start)) &&
           solver.findDeadEnd(start).has_value();
  };
  const auto cell = findCell(original, start, deadEnd);
  ASSERT_TRUE(cell.has_value()) << "no cell of Walls/7x5/1 makes a dead end";

  // By keys: the cursor to the cell, Space places the selected 1 x 1 fixture.
  cursorTo(*cell);
  press(engine::Key::Space);
  ASSERT_TRUE(editor->edit()->grid()->isBlocked(*cell)) << editor->status();
  const auto& dead = editor->verdict()->deadEnd;
  ASSERT_TRUE(dead.has_value());
  EXPECT_TRUE(editor->verdict()->unpaintable.none());
  EXPECT_NE(verdictText().find("dead end after"), std::string::npos) << verdictText();
  EXPECT_EQ(tileColor(dead->painter), game::ComposerEditor::deadEndPainterColor)
      << "where the dead end leaves the painter";
  const auto shippedText = engine::Files::readText(file("Walls/7x5/1"));

  // Enter asks; Esc calls it off; Enter asks again. Nothing is written meanwhile.
  press(engine::Key::Enter);
  EXPECT_TRUE(editor->confirming());
  EXPECT_NE(editor->status().find("has a dead end"), std::string::npos) << editor->status();
  press(engine::Key::Escape);
  EXPECT_FALSE(editor->confirming());
  press(engine::Key::Enter);
  EXPECT_TRUE(editor->confirming());
  EXPECT_EQ(engine::Files::readText(file("Walls/7x5/1")), shippedText);
  EXPECT_TRUE(editor->edit()->dirty());

  // N asks for itself (the pending Enter does not count), then saves "13".
  press(engine::Key::N);
  EXPECT_TRUE(editor->confirming());
  EXPECT_FALSE(fs::exists(file("Walls/7x5/13")));
  press(engine::Key::N);
  EXPECT_FALSE(editor->confirming());
  EXPECT_EQ(editor->status().rfind("Saved as Walls/7x5/13. ", 0), 0u) << editor->status();
  EXPECT_EQ(editor->edit()->path(), "Walls/7x5/13");
  EXPECT_EQ(editor->walls().size(), 13u);
  EXPECT_EQ(engine::Files::readText(file("Walls/7x5/1")), shippedText) << "the wall it came from is as it was";

  const ReadBack saved = readBack("Walls/7x5/13");
  EXPECT_TRUE(saved.namesWall);
  EXPECT_TRUE(saved.normalForm);
  ASSERT_TRUE(saved.grid.has_value() && saved.start.has_value());
  EXPECT_TRUE(saved.grid->isBlocked(*cell));
  EXPECT_TRUE(game::Solver(*saved.grid).findDeadEnd(*saved.start).has_value()) << "saved as it was, dead end and all";
}

// A wall saved as it was opened would be the same puzzle as the file it came from: the save
// asks first, as it does for a dead end, and once saved the new template tells which of the
// folder's templates houses draw now (never the last five: the eighth, not the new one).
TEST_F(ComposerEditing, ARepeatIsSavedOnlyOnTheSecondPressAndANewTemplateSaysWhichTemplatesHousesNowDraw) {
  ASSERT_TRUE(editor->verdict()->clean());
  EXPECT_EQ(editor->repeatOf(), "") << "the shipped wall repeats no other";
  const auto shippedText = engine::Files::readText(file("Walls/7x5/1"));

  press(engine::Key::N);
  EXPECT_TRUE(editor->confirming());
  EXPECT_NE(editor->status().find("the same puzzle as Walls/7x5/1"), std::string::npos) << editor->status();
  EXPECT_FALSE(fs::exists(file("Walls/7x5/13"))) << "nothing is written on the first press";
  press(engine::Key::Escape);
  EXPECT_FALSE(editor->confirming());
  press(engine::Key::N);
  press(engine::Key::N);
  EXPECT_FALSE(editor->confirming());
  ASSERT_TRUE(fs::exists(file("Walls/7x5/13")));
  EXPECT_EQ(editor->edit()->path(), "Walls/7x5/13");
  EXPECT_NE(editor->status().find("Saved as Walls/7x5/13"), std::string::npos) << editor->status();
  EXPECT_NE(editor->status().find("Houses now draw 1-8 of Walls/7x5, no longer 1-7"), std::string::npos)
      << editor->status();
  EXPECT_NE(verdictText().find("The same puzzle as Walls/7x5/1"), std::string::npos) << verdictText();

  // Saved over its own file, the copy is still a repeat of "1": asked again, and the
  // listing does not change, so nothing is said about the templates houses draw.
  press(engine::Key::Enter);
  EXPECT_TRUE(editor->confirming());
  EXPECT_NE(editor->status().find("the same puzzle as Walls/7x5/1"), std::string::npos) << editor->status();
  press(engine::Key::Enter);
  EXPECT_FALSE(editor->confirming());
  EXPECT_EQ(editor->status(), "Saved Walls/7x5/13");
  EXPECT_EQ(engine::Files::readText(file("Walls/7x5/1")), shippedText);
}

TEST_F(ComposerEditing, PicksWallsAndFixturesAndAsksBeforeLeavingUnsavedEdits) {
  const std::string first = editor->selectedFixture();
  press(engine::Key::D);
  EXPECT_NE(editor->selectedFixture(), first);
  EXPECT_NE(editor->fixtureText->text.find(editor->selectedFixture().substr(9)), std::string::npos)
      << editor->fixtureText->text;
  press(engine::Key::A);
  EXPECT_EQ(editor->selectedFixture(), first);

  press(engine::Key::S);
  EXPECT_EQ(editor->edit()->path(), "Walls/7x5/2");
  press(engine::Key::W);
  press(engine::Key::W);
  EXPECT_EQ(editor->edit()->path(), "Walls/7x5/12") << "the list wraps round";

  // An edit, then another wall: asked first, left on the second press.
  const GridLayout before = *editor->edit()->grid();
  const GridCell start = *editor->edit()->start();
  const auto free = findCell(before, start, [](GridCell) { return true; });
  ASSERT_TRUE(free.has_value());
  click(*free);
  ASSERT_TRUE(editor->edit()->dirty()) << editor->status();
  press(engine::Key::S);
  EXPECT_EQ(editor->edit()->path(), "Walls/7x5/12");
  EXPECT_TRUE(editor->confirming());
  press(engine::Key::S);
  EXPECT_EQ(editor->edit()->path(), "Walls/7x5/1");
  // Redo and undo have nothing to do on a freshly opened wall.
  press(engine::Key::R);
  EXPECT_NE(editor->status().find("nothing to redo"), std::string::npos) << editor->status();
}

}  // namespace
