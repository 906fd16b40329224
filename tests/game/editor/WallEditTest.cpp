// Editing one wall template: fixtures placed on whole cells and only where they fit, taken
// off, the start moved, every edit one undo step, and saving in the normal form. The wall is
// "Walls/Fixture/1" of the puzzle fixtures, in a copy of its own so that saves are free:
//
//   z=4  . . . .
//   z=3  . W W .      W: a 2 x 2 window at (1, 2)
//   z=2  . W W .      D: a 1 x 2 door at (3, 0)
//   z=1  . . . D      S: the start, (0, 0)
//   z=0  S . . D

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Files.hpp"
#include "game/editor/LayoutNormalizer.hpp"
#include "game/editor/WallEdit.hpp"
#include "game/puzzle/PuzzleWorld.hpp"

using namespace game;

namespace {

// Each test, and each case of a parameterised one, gets a fresh fixture object and with it a fresh
// copy of the assets, so one that saves over a template cannot change what another opens.
class WallEditing : public puzzletest::PuzzleWorld {
 protected:
  // The base set-up comes first so that the root set here is the one in force when the test body
  // opens a wall.
  void SetUp() override {
    PuzzleWorld::SetUp();
    // The target folder already exists, so the contents of "Puzzle" land directly in it and
    // "Walls/Fixture/1" resolves against the new root. Without the recursive option the nested
    // folders would not be filled.
    std::filesystem::copy(testsupport::fixtures() / "assets" / "Puzzle", assets_.path(),
                          std::filesystem::copy_options::recursive);
    engine::Resources::setRoot(assets_.path());
    // Template paths are the same in every copy, so anything still cached under an earlier root
    // could stand in for this copy's files.
    engine::Resources::clearCache();
  }
  void TearDown() override {
    engine::Resources::clearCache();
    PuzzleWorld::TearDown();
  }

  WallEdit open(const std::string& path = "Walls/Fixture/1") {
    std::string error;
    auto edit = WallEdit::open(path, error);
    EXPECT_TRUE(edit.has_value()) << error;
    return std::move(*edit);
  }

  // Turns a template path into its file in the copy, so that tests can look at the disk itself and
  // not only at what the editor reports.
  std::filesystem::path file(const std::string& path) const { return assets_.path() / (path + ".json"); }

  // A member, because the folder has to last through the test body and TearDown; the fixture
  // object is destroyed only after both.
  testsupport::TempDir assets_;
};

// The refusal text also picks the branch of the test: empty means the edit must succeed and
// "lands" is checked, otherwise it must be part of the reported reason and "lands" is not read.
struct PlaceCase {
  const char* name;
  const char* fixture;
  float x, z;
  const char* refusal;  // "" when it is placed
  GridCell lands;
};

class WallEditPlacing : public WallEditing, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(WallEditPlacing, PutsFixturesOnWholeCellsOnlyWhereTheyFit) {
  const PlaceCase& c = GetParam();
  WallEdit edit = open();
  const engine::Json before = edit.document();
  std::string why;
  const bool placed = edit.place(c.fixture, c.x, c.z, why);
  if (std::string(c.refusal).empty()) {
    ASSERT_TRUE(placed) << why;
    EXPECT_TRUE(edit.grid()->isBlocked(c.lands));
    // A new fixture is expected last, both among the footprints and among the document's children,
    // which is why back() finds it.
    EXPECT_EQ(edit.layout().footprints.back().x, c.lands.x);
    EXPECT_EQ(edit.layout().footprints.back().z, c.lands.z);
    // The document itself holds the whole cell, as the layout rules write it.
    const engine::Json& placedChild = edit.document()["children"][2]["children"].back();
    EXPECT_EQ(placedChild["prefab"], c.fixture);
    EXPECT_EQ(placedChild["position"], engine::Json::array({c.lands.x, 0, c.lands.z}));
    EXPECT_TRUE(edit.canUndo());
    EXPECT_TRUE(edit.dirty());
  } else {
    EXPECT_FALSE(placed);
    EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
    EXPECT_EQ(edit.document(), before) << "a refused edit changes nothing";
    EXPECT_FALSE(edit.canUndo());
    EXPECT_FALSE(edit.dirty());
  }
}

// Positions round down to a cell: (2.7, 0.4) lands on (2, 0). At x = -0.5 that gives -1, off the
// board, where cutting off the fraction would give the free cell (0, 1). A 2x1 block at x = 3
// needs columns 3 and 4, but the last is 3; at (2, 1) its right half meets the door's upper cell
// (3, 1).
const PlaceCase placeCases[] = {
    {"InsideACellLandsOnItsCorner", "Fixtures/Block_1x1", 2.7f, 0.4f, "", {2, 0}},
    {"OnTheTopRow", "Fixtures/Block_2x1", 2.0f, 4.0f, "", {2, 4}},
    {"HangingOverTheRightEdge", "Fixtures/Block_2x1", 3.0f, 4.0f, "off the board", {}},
    {"LeftOfTheBoard", "Fixtures/Block_1x1", -0.5f, 1.0f, "off the board", {}},
    {"OverTheWindow", "Fixtures/Block_1x1", 2.5f, 3.5f, "would cover Window", {}},
    {"HalfOverTheDoor", "Fixtures/Block_2x1", 2.0f, 1.0f, "would cover Door", {}},
    {"OverTheStart", "Fixtures/Block_2x1", 0.0f, 0.0f, "would cover the start", {}},
    {"NotAFixture", "Fixtures/Shrub", 0.0f, 4.0f, "is no fixture", {}},
};

// The name function labels each case in the test output; GoogleTest requires such names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WallEditPlacing, ::testing::ValuesIn(placeCases),
                         [](const ::testing::TestParamInfo<PlaceCase>& p) { return std::string(p.param.name); });

TEST_F(WallEditing, TakesOffTheFixtureUnderACellButNeverTheStart) {
  WallEdit edit = open();
  EXPECT_EQ(edit.fixtureAt({2, 3}), 0) << "the window is the Environment's first child";
  EXPECT_EQ(edit.fixtureAt({0, 0}), -1) << "the start marker is no fixture";
  std::string why;
  // The cell given is the window's upper right one, not its origin (1, 2), yet all four cells must
  // come free: a fixture goes as a whole, whichever of its cells is picked.
  ASSERT_TRUE(edit.removeAt({2, 3}, why)) << why;
  for (GridCell c : {GridCell{1, 2}, GridCell{2, 2}, GridCell{1, 3}, GridCell{2, 3}})
    EXPECT_FALSE(edit.grid()->isBlocked(c)) << c.x << "," << c.z;
  EXPECT_TRUE(edit.grid()->isBlocked({3, 1})) << "the door stays";
  EXPECT_FALSE(edit.removeAt({0, 4}, why));
  EXPECT_NE(why.find("no fixture on (0, 4)"), std::string::npos) << why;
  EXPECT_FALSE(edit.removeAt({0, 0}, why));
  EXPECT_EQ(edit.start(), (GridCell{0, 0}));
}

TEST_F(WallEditing, MovesTheStartOnlyToAFreeCellOfTheBoard) {
  WallEdit edit = open();
  std::string why;
  EXPECT_FALSE(edit.moveStart({3, 1}, why));
  EXPECT_NE(why.find("fixture"), std::string::npos) << why;
  // Columns run from 0 to 3, so x = 4 is the first one outside.
  EXPECT_FALSE(edit.moveStart({4, 0}, why));
  EXPECT_NE(why.find("on the board"), std::string::npos) << why;
  // A move to the same cell counts as refused, so it leaves no undo step that would change
  // nothing; the check on canUndo covers all three refusals.
  EXPECT_FALSE(edit.moveStart({0, 0}, why)) << "already there";
  EXPECT_FALSE(edit.canUndo());
  ASSERT_TRUE(edit.moveStart({0, 4}, why)) << why;
  EXPECT_EQ(edit.start(), (GridCell{0, 4}));
  // The marker has a footprint too, so a move that added a second marker would give four.
  EXPECT_EQ(edit.layout().footprints.size(), 3u) << "still one marker and the two fixtures";
}

TEST_F(WallEditing, UndoAndRedoWalkTheEditsAndANewEditDropsTheRedo) {
  WallEdit edit = open();
  const engine::Json opened = edit.document();
  std::string why;
  ASSERT_TRUE(edit.place("Fixtures/Block_1x1", 0, 4, why)) << why;
  const engine::Json placed = edit.document();
  ASSERT_TRUE(edit.removeAt({3, 0}, why)) << why;
  // This works only after the removal before it, since (3, 0) is a door cell. The three edits
  // depend on each other, so undo has to take them back in reverse order.
  ASSERT_TRUE(edit.moveStart({3, 0}, why)) << why;

  ASSERT_TRUE(edit.undo());
  EXPECT_EQ(edit.start(), (GridCell{0, 0}));
  EXPECT_FALSE(edit.grid()->isBlocked({3, 0})) << "the door is still off";
  ASSERT_TRUE(edit.undo());
  EXPECT_EQ(edit.document(), placed);
  ASSERT_TRUE(edit.undo());
  EXPECT_EQ(edit.document(), opened);
  EXPECT_FALSE(edit.dirty()) << "back to the file";
  EXPECT_FALSE(edit.undo());

  // One redo out of three undone edits brings back only the block on (0, 4). Two are still
  // waiting, so the next edit has something to drop.
  ASSERT_TRUE(edit.redo());
  EXPECT_EQ(edit.document(), placed);
  EXPECT_TRUE(edit.canRedo());
  ASSERT_TRUE(edit.place("Fixtures/Block_1x1", 1, 4, why)) << why;
  EXPECT_FALSE(edit.canRedo()) << "an edit after an undo drops what could be redone";
  EXPECT_FALSE(edit.redo());
}

TEST_F(WallEditing, SavesTheNormalFormToItsFileOrToTheNextNumberOfTheFolder) {
  WallEdit edit = open();
  std::string why;
  ASSERT_TRUE(edit.place("Fixtures/Block_1x1", 0.5f, 4.5f, why)) << why;
  ASSERT_TRUE(edit.save(why)) << why;
  EXPECT_FALSE(edit.dirty());
  auto text = engine::Files::readText(file("Walls/Fixture/1"));
  ASSERT_TRUE(text.has_value());
  std::string error;
  // Parsed from the text just read from disk, so the checks below see what was written and not a
  // cached template or the editor's own state.
  auto saved = engine::Prefab::fromText("Walls/Fixture/1", *text, error);
  ASSERT_TRUE(saved) << error;
  // Normalising the saved wall again must give the same text, byte for byte.
  EXPECT_EQ(*text, LayoutNormalizer::normalizedText(*saved)) << "written in the normal form";
  auto layout = WallLayout::fromTemplate(*saved, error);
  ASSERT_TRUE(layout.has_value()) << error;
  EXPECT_TRUE(layout->grid()->isBlocked({0, 4}));

  // The next number after the highest on disk, not after the count of templates.
  std::filesystem::copy_file(file("Walls/Fixture/2"), file("Walls/Fixture/7"));
  // Made after the first save, so this edit may show up only in the new template; the last check
  // compares file 1 with the text read earlier to prove it.
  ASSERT_TRUE(edit.moveStart({1, 0}, why)) << why;
  const auto path = edit.saveAsNew(why);
  ASSERT_TRUE(path.has_value()) << why;
  EXPECT_EQ(*path, "Walls/Fixture/8");
  EXPECT_EQ(edit.path(), "Walls/Fixture/8") << "edits go on in the new template";
  EXPECT_TRUE(std::filesystem::exists(file("Walls/Fixture/8")));
  auto again = WallEdit::open("Walls/Fixture/8", why);
  ASSERT_TRUE(again.has_value()) << why;
  EXPECT_EQ(again->start(), (GridCell{1, 0}));
  // The first save stays as it was.
  EXPECT_EQ(engine::Files::readText(file("Walls/Fixture/1")), text);
}

// Three different failures: a path with no template, a template that is not a playable wall, and
// one from outside the walls. Each has to give its own reason, not just an empty result.
TEST_F(WallEditing, OpensOnlyWallsItCanEdit) {
  std::string error;
  EXPECT_FALSE(WallEdit::open("Walls/Fixture/99", error).has_value());
  EXPECT_NE(error.find("names no wall template"), std::string::npos) << error;
  EXPECT_FALSE(WallEdit::open("Walls/Bad/NoMarker", error).has_value());
  EXPECT_NE(error.find("not a playable wall"), std::string::npos) << error;
  EXPECT_FALSE(WallEdit::open("Tiles/Tile", error).has_value());
  EXPECT_NE(error.find("board"), std::string::npos) << error;
}

}  // namespace
