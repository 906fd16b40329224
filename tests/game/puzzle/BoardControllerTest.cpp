// The board as the layouts build it: tiles, blocked cells, the start cell and the painter's
// look; and the layouts it refuses to build.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/SceneManager.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/puzzle/CharacterColorController.hpp"
#include "game/puzzle/PainterController.hpp"
#include "game/puzzle/PuzzleWorld.hpp"
#include "game/state/Var.hpp"
#include "support/CaseName.hpp"

using namespace game;
using puzzletest::Fixture;

namespace {

// Turns 0-255 channels into an opaque colour. The tests compare the result with EXPECT_EQ, so it
// has to equal the engine's float values exactly and not just come close.
glm::vec4 rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// Collects the (column, row) pairs of the tiles marked as used. A set makes the comparison
// independent of the tile order, and a mismatch prints as two lists of cells.
std::set<std::pair<int, int>> usedCells(const BoardController& board) {
  std::set<std::pair<int, int>> cells;
  for (const auto& t : board.tiles)
    if (t->isUsed) cells.insert({t->x_pos, t->z_pos});
  return cells;
}

// Adds nothing to PuzzleWorld; it gives these tests a suite name and is the base of the two
// parameterised fixtures below.
class BoardPrepare : public puzzletest::PuzzleWorld {};

// A scale of 3.9 x 2.2 gives 3 columns and 2 rows, because the fractions are dropped and not
// rounded; 3.9 would otherwise make a fourth column.
TEST_F(BoardPrepare, ScaleGivesTheGridAndTilesStandOnTheirCellsInRowMajorOrder) {
  auto w = makeWall({3.9f, 1.0f, 2.2f}, {{0, 0, 1, 1, true}});
  ASSERT_TRUE(w.board->prepare());
  EXPECT_EQ(w.board->width(), 3);
  EXPECT_EQ(w.board->height(), 2);
  ASSERT_EQ(w.board->tiles.size(), 6u);
  for (std::size_t i = 0; i < w.board->tiles.size(); ++i) {
    const TileController* t = w.board->tiles[i].get();
    // Row-major order means index = row * width + column, with 3 columns here: tile 4 is column 1
    // of row 1, as 1 * 3 + 1 = 4.
    EXPECT_EQ(t->z_pos * 3 + t->x_pos, static_cast<int>(i));
    // A tile's origin is the centre of its cell, hence the added half. The height of 0.005 is just
    // under the painter's 0.006, which keeps the painter on top.
    EXPECT_EQ(t->transform().localPosition(), glm::vec3(t->x_pos + 0.5f, 0.005f, t->z_pos + 0.5f));
    EXPECT_EQ(t->transform().parent(), &w.board->tilesParent->transform());
  }
  EXPECT_EQ(w.board->tiles.back()->transform().localPosition(), glm::vec3(2.5f, 0.005f, 1.5f));
}

// One fixture and the (column, row) cells it should block once it is clipped to the board. The
// text in `what` also supplies the name of the generated test.
struct CoverageCase {
  const char* what;
  Fixture fixture;
  std::set<std::pair<int, int>> blocked;
};

class FixtureCoverage : public BoardPrepare, public ::testing::WithParamInterface<CoverageCase> {};

TEST_P(FixtureCoverage, BlocksExactlyItsCellsOnTheBoard) {
  const CoverageCase& c = GetParam();
  // A 4 x 3 board with the start marker out of the way in the top-left corner.
  auto w = makeWall({4, 1, 3}, {c.fixture, {0, 2, 1, 1, true}});
  ASSERT_TRUE(w.board->prepare());
  // Comparing whole sets fails on a cell that is wrongly blocked as well as on one that was
  // missed.
  EXPECT_EQ(usedCells(*w.board), c.blocked);
  // The expected colour is asked from Var and not written out, so these cases do not depend on
  // which environment colour is current.
  const glm::vec4 wallColor = Var::getWallColor(Var::getEnviromentColor());
  for (const auto& t : w.board->tiles) {
    const glm::vec4 color = t->gameObject().getComponent<engine::MeshRenderer>()->color();
    if (t->isUsed)
      EXPECT_EQ(color, wallColor) << "blocked cells look painted from the start";
    else
      EXPECT_NE(color, wallColor);
  }
}

// Overhanging fixtures are clipped: a width of 3 from column 3 would reach column 5, but the board
// ends at column 3, so one column is left. Sizes below one act as one, so -2 x -5 blocks a single
// cell. A fixture wholly outside blocks nothing and the board still prepares, whereas a start
// marker outside makes the board refuse the layout.
INSTANTIATE_TEST_SUITE_P(
    Footprints, FixtureCoverage,
    ::testing::Values(CoverageCase{"2x3", {1, 0, 2, 3}, {{1, 0}, {2, 0}, {1, 1}, {2, 1}, {1, 2}, {2, 2}}},
                      CoverageCase{"0x0 acts as 1x1", {2, 1, 0, 0}, {{2, 1}}},
                      CoverageCase{"negative sizes act as 1", {3, 0, -2, -5}, {{3, 0}}},
                      CoverageCase{"over the right edge", {3, 0, 3, 2}, {{3, 0}, {3, 1}}},
                      CoverageCase{"over the top edge", {1, 2, 1, 2}, {{1, 2}}},
                      CoverageCase{"entirely off the board", {6, 0, 2, 2}, {}},
                      CoverageCase{"fractional position truncates", {1.7f, 0.9f, 1, 1}, {{1, 0}}}),
    testsupport::CaseNameOfWhat());

// The choice goes by row first and column second, so (2, 0) wins over (3, 1) although its column
// is also lower and its marker comes later among the children.
TEST_F(BoardPrepare, PainterStartsOnTheLowestRowThenLowestColumnOfTheMarkedCells) {
  // Two markers: (3, 1) comes first among the children, but (2, 0) is lower.
  auto w = makeWall({4, 1, 3}, {{3, 1, 1, 1, true}, {2, 0, 1, 1, true}});
  ASSERT_TRUE(w.board->prepare());
  EXPECT_EQ(painterCell(w), (GridCell{2, 0}));
  // Losing the choice does not clear the flag: both marked cells stay start tiles, and the painter
  // stands on one of them.
  EXPECT_TRUE(w.board->GetTile(3, 1)->isPainterStartTile);
  EXPECT_TRUE(w.board->GetTile(2, 0)->isPainterStartTile);
  EXPECT_EQ(w.board->painter->transform().localPosition(), glm::vec3(2.5f, 0.006f, 0.5f));
  // The markers are not shown in play; the painter waits hidden for the wall controller.
  for (auto* child : w.environment->transform().children()) EXPECT_FALSE(child->gameObject().activeSelf());
  EXPECT_FALSE(w.board->painter->gameObject().activeSelf());
  EXPECT_EQ(w.board->painter->transform().parent(), &w.board->tilesParent->transform());
}

// A blocked start cell is accepted and stays blocked. Blocking is about entering a cell, so the
// painter can still leave (1, 1) for the free cell (2, 1) to its right.
TEST_F(BoardPrepare, AMarkerOverABlockedCellStartsThePainterOnABlockedCell) {
  auto w = makeWall({3, 1, 3}, {{1, 1, 1, 1}, {1, 1, 1, 1, true}});
  ASSERT_TRUE(w.board->prepare());
  EXPECT_EQ(painterCell(w), (GridCell{1, 1}));
  EXPECT_TRUE(w.board->GetTile(1, 1)->isUsed);
  // It still moves out of its cell.
  w.board->MovePainter(RIGHT);
  EXPECT_EQ(successes, std::vector<MOVE_SIDE>{RIGHT});
}

TEST_F(BoardPrepare, GetTileAnswersOnlyForCellsOnTheBoard) {
  auto w = makeWall({4, 1, 2}, {{0, 0, 1, 1, true}});
  ASSERT_TRUE(w.board->prepare());
  // On this board columns run 0 to 3 and rows 0 to 1; the pairs lie just past each edge and past
  // two corners. Column and row need separate range checks: (4, 0) would give the row-major index
  // 4, which is in range but belongs to cell (0, 1).
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {4, 0}, {0, -1}, {0, 2}, {-1, -1}, {4, 2}})
    EXPECT_EQ(w.board->GetTile(x, y), nullptr) << x << "," << y;
  // With the arguments swapped this would ask for row 3 of a two-row board and get null, so the
  // cell tells the two orders apart.
  const TileController* t = w.board->GetTile(3, 1);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->x_pos, 3);
  EXPECT_EQ(t->z_pos, 1) << "the second argument is the row";
}

// No level or roller type is set here, so the expected skin and colours are the ones a fresh
// fixture gives.
TEST_F(BoardPrepare, DefaultPainterIsTheSkyBlueSpongeOnLevelOne) {
  auto w = makeWall({3, 1, 3}, {{0, 0, 1, 1, true}});
  ASSERT_TRUE(w.board->prepare());
  PainterController* pc = w.board->painterController.get();
  ASSERT_NE(pc, nullptr);
  EXPECT_EQ(pc->charType, Var::SPONGE);
  EXPECT_EQ(pc->paintType, Var::SKY_BLUE);
  EXPECT_EQ(pc->gameObject().getComponent<engine::MeshRenderer>()->color(), rgb(20, 137, 255));
  ASSERT_TRUE(pc->paintParticles);
  // The particles carry the painter's own colour, not the colour of the painted cells checked at
  // the end of this test.
  EXPECT_EQ(pc->paintParticles->startColor, rgb(20, 137, 255));

  // The skin is a separate object instantiated from a prefab and hung under the painter;
  // prefabSource() tells which template was chosen.
  engine::GameObject* skin = pc->skinObject.get();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->prefabSource(), "Characters/Character_Sponge");
  EXPECT_EQ(skin->transform().parent(), &pc->transform());
  // The angles are compared within a small tolerance, while the position below has to be exactly
  // zero.
  EXPECT_NEAR(glm::distance(skin->transform().localEulerAngles(), glm::vec3(90, 0, 0)), 0.0f, 1e-3f);
  EXPECT_EQ(skin->transform().localPosition(), glm::vec3(0.0f));
  auto* colors = skin->getComponent<CharacterColorController>();
  // The size is asserted first because the loop below would pass without checking anything if the
  // list were empty.
  ASSERT_EQ(colors->materials.size(), 2u);
  for (const auto& part : colors->materials) {
    const auto& m = part->getComponent<engine::MeshRenderer>()->material();
    // A scale of 0.25 makes each swatch a quarter of the atlas wide and high. The offset (0.5,
    // 0.75) is then the third column and the fourth row, counted from offset zero.
    EXPECT_EQ(m.textureOffset, glm::vec2(0.5f, 0.75f));
    EXPECT_EQ(m.textureScale, glm::vec2(0.25f, 0.25f));
  }

  // The cells it paints take the wall colour.
  w.wall->showPainter(false);
  // Showing the painter paints its start cell. The tile colour (18, 187, 255) differs from the
  // painter's (20, 137, 255), so using one for the other would fail here.
  EXPECT_EQ(w.board->GetTile(0, 0)->gameObject().getComponent<engine::MeshRenderer>()->color(), rgb(18, 187, 255));
}

TEST_F(BoardPrepare, LevelAndConfigurationChooseSwatchAndSkin) {
  // Level and roller type are set before prepare(), because that call creates the painter and
  // picks its colour and skin.
  Var::setLevel(4);
  setRollerType(2);
  auto w = makeWall({3, 1, 3}, {{0, 0, 1, 1, true}});
  ASSERT_TRUE(w.board->prepare());
  PainterController* pc = w.board->painterController.get();
  EXPECT_EQ(pc->charType, Var::ROLLER);
  EXPECT_EQ(pc->paintType, Var::RED);
  EXPECT_EQ(pc->skinObject->prefabSource(), "Characters/Character_Roller");
  const auto& part = pc->skinObject->getComponent<CharacterColorController>()->materials.front();
  EXPECT_EQ(part->getComponent<engine::MeshRenderer>()->material().textureOffset, glm::vec2(0.25f, 0.75f));
}

// The swatches fill a row column by column and then go on at a lower offset: ROSE is at (0, 0.75),
// VIOLET at the end of that row at (0.75, 0.75), and GREEN starts the next at (0, 0.5). A value
// without a swatch falls back to (0, 0) and does not fail.
TEST(CharacterColorSwatches, OffsetsFollowTheAtlasAndUnknownValuesTakeTheCorner) {
  EXPECT_EQ(CharacterColorController::swatchOffset(Var::ROSE), glm::vec2(0, 0.75f));
  EXPECT_EQ(CharacterColorController::swatchOffset(Var::VIOLET), glm::vec2(0.75f, 0.75f));
  EXPECT_EQ(CharacterColorController::swatchOffset(Var::GREEN), glm::vec2(0, 0.5f));
  EXPECT_EQ(CharacterColorController::swatchOffset(static_cast<Var::WALL_PAINT>(9)), glm::vec2(0, 0));
}

// ---- layouts the board refuses ---------------------------------------------------------------

struct BadCase {
  const char* what;
  glm::vec3 scale;
  // The board's contents; an entry with a trailing true is a start marker, the others block cells.
  std::vector<Fixture> fixtures;
  // A fragment that the log has to contain, so a case need not repeat the whole message.
  const char* reason;
};

class BadLayout : public BoardPrepare, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadLayout, IsRejectedWithOneLineAndNoHalfBoard) {
  const BadCase& c = GetParam();
  auto w = makeWall(c.scale, c.fixtures, "Walls/Test/Broken");
  // Counted after makeWall, so the wall's own objects are included and a difference can come only
  // from the calls that follow.
  const std::size_t objectsBefore = engine::SceneManager::get().objects().size();
  engine::LogCapture log;
  EXPECT_FALSE(w.board->prepare());
  w.wall->showPainter(true);  // a house assembly that did not look: still harmless
  w.board->MovePainter(RIGHT);

  EXPECT_FALSE(w.wall->prepared());
  EXPECT_TRUE(w.board->tiles.empty());
  EXPECT_FALSE(w.board->painter);
  EXPECT_EQ(engine::SceneManager::get().objects().size(), objectsBefore) << "nothing was built";
  // The wall's path prefixes its messages. prepare() logs one and MovePainter() the other, so
  // showPainter() on an unprepared wall has to stay silent under that prefix.
  EXPECT_EQ(log.count("Walls/Test/Broken: "), 2u) << "the rejection and the ignored move";
  EXPECT_TRUE(log.contains(c.reason)) << ::testing::PrintToString(log.lines());
  // A move on an unprepared board is dropped entirely: it is reported neither as a success nor as
  // a failure.
  EXPECT_TRUE(successes.empty());
  EXPECT_TRUE(failures.empty());
}

// A marker has to lie wholly on the board: one at column 3 with width 2 needs column 4, which a
// board of 4 columns lacks. One bad marker is enough to refuse the layout, even beside a good one.
// Other fixtures may hang over an edge, but none may be larger than the board in either direction,
// so 1 x 5 on four rows is refused. The scale 0.5 truncates to 0 columns, which leaves no cell for
// a marker.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BadLayout,
    ::testing::Values(
        BadCase{"no marker", {4, 1, 4}, {{1, 1, 2, 2}}, "no start marker"},
        BadCase{"marker off the right edge", {4, 1, 4}, {{3, 2, 2, 1, true}}, "is not all on the 4 x 4 board"},
        BadCase{"marker below the board", {4, 1, 4}, {{1, -1, 1, 1, true}}, "is not all on the"},
        BadCase{
            "one good and one bad marker", {4, 1, 4}, {{0, 0, 1, 1, true}, {5, 5, 1, 1, true}}, "is not all on the"},
        BadCase{"board of no cells", {0.5f, 1, 4}, {{0, 0, 1, 1, true}}, "is not all on the 0 x 4 board"},
        BadCase{"negative scale", {-3, 1, -3}, {{0, 0, 1, 1, true}}, "is not all on the"},
        BadCase{"absurd scale", {100000, 1, 100000}, {{0, 0, 1, 1, true}}, "larger than"},
        BadCase{"fixture larger than its board",
                {64, 1, 64},
                {{0, 0, 1, 1, true}, {0, 0, 1024, 1024}},
                "1024 x 1024 cells, is larger than the 64 x 64 board"},
        BadCase{"fixture one row taller than its board",
                {4, 1, 4},
                {{0, 0, 1, 1, true}, {1, 0, 1, 5}},
                "1 x 5 cells, is larger than the 4 x 4 board"}),
    testsupport::CaseNameOfWhat());

// validateLayout works on the template itself, so a layout can be judged without an instance; the
// object count before and after proves it.
TEST_F(BoardPrepare, TemplatesAreValidatedWithoutBuildingAnything) {
  struct Case {
    const char* path;
    bool ok;
    const char* reason;
  };
  for (const Case& c : {Case{"Walls/Fixture/1", true, ""}, Case{"Walls/Fixture/3", true, ""},
                        Case{"Walls/Bad/NoMarker", false, "no start marker"},
                        Case{"Walls/Bad/MarkerOffBoard", false, "\"StartMarker\" at cell (3, 2), 2 x 1"}}) {
    const engine::Prefab* prefab = engine::Resources::load(c.path);
    ASSERT_NE(prefab, nullptr) << c.path;
    const std::size_t objectsBefore = engine::SceneManager::get().objects().size();
    std::string error;
    EXPECT_EQ(BoardController::validateLayout(*prefab, &error), c.ok) << c.path;
    // Searching for an empty reason succeeds at position 0, so for the valid templates this line
    // checks nothing and the result above decides.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    EXPECT_EQ(engine::SceneManager::get().objects().size(), objectsBefore);
  }
}

TEST_F(BoardPrepare, TemplateLayoutMatchesTheBuiltBoard) {
  // The validator's reading and the board's building agree cell for cell.
  for (const char* path : {"Walls/Fixture/1", "Walls/Fixture/2", "Walls/Fixture/3"}) {
    std::string error;
    const auto layout = WallLayout::fromTemplate(*engine::Resources::load(path), error);
    ASSERT_TRUE(layout) << error;
    auto w = instantiateWall(path);
    w.wall->prepare();
    ASSERT_TRUE(w.wall->prepared()) << path;
    // The layout comes from the template alone, while the right-hand sides come from the built
    // instance. A change to how fixtures or markers are read has to be made for both, or these
    // comparisons fail.
    EXPECT_EQ(layout->grid(), w.board->gridLayout()) << path;
    EXPECT_EQ(layout->startCell(), painterCell(w)) << path;
  }
}

TEST_F(BoardPrepare, TemplateWithoutTheWallPiecesIsReported) {
  std::string error;
  // Valid JSON that parses into a prefab, so the failure comes from the layout check and not from
  // the parser.
  auto prefab = engine::Prefab::fromText("Inline/Empty", R"({"name": "Wall"})", error);
  ASSERT_TRUE(prefab) << error;
  EXPECT_FALSE(BoardController::validateLayout(*prefab, &error));
  EXPECT_EQ(error, "the root has no WallController");
  // This root has its WallController and names a board, which gets it past the first check and on
  // to the missing field. The same error string is used again, and the exact match shows that the
  // earlier message does not linger in it.
  prefab = engine::Prefab::fromText("Inline/NoEnvironment",
                                    R"({"components": [{"type": "WallController", "board": "Board"}],
          "children": [{"name": "Board", "components": [{"type": "BoardController"}]}]})",
                                    error);
  ASSERT_TRUE(prefab) << error;
  EXPECT_FALSE(BoardController::validateLayout(*prefab, &error));
  EXPECT_EQ(error, "BoardController does not set \"environmentParent\"");
}

TEST_F(BoardPrepare, ASecondPrepareLeavesTheBoardAsItIs) {
  auto w = makeWall({3, 1, 2}, {{0, 0, 1, 1, true}});
  ASSERT_TRUE(w.board->prepare());
  // The capture starts after the first prepare(), so the message found below belongs to the second
  // call.
  engine::LogCapture log;
  EXPECT_TRUE(w.board->prepare());
  EXPECT_EQ(w.board->tiles.size(), 6u);
  // 3 x 2 cells make six tiles, and the painter shares their parent. A rebuild that added to the
  // board would leave more than seven children.
  EXPECT_EQ(w.board->tilesParent->transform().childCount(), 7u) << "six tiles and the painter";
  EXPECT_TRUE(log.contains("already prepared"));
}

}  // namespace
