// Movement requests: which succeed and which fail, the events, the timing of the slide and
// of the paint, the roller's facing and the bounce.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "game/puzzle/PuzzleWorld.hpp"
#include "game/state/Var.hpp"
#include "game/ui/SoundSingleton.hpp"

using namespace game;

namespace {

// These tests draw a small wall, ask its board to slide the painter, step simulated time and then
// read back cells, transforms, events, tweens or recorded sounds. The success and failure events
// arrive inside the MovePainter call and can be checked at once, while the painter's cell and
// resting place need frames to pass first. A second request only counts once the previous slide
// has ended, so sequences of moves run the clock between them. The roller type, the movement
// events and the random seed are shared by all boards rather than owned by one wall.
class PainterMovement : public puzzletest::PuzzleWorld {
 protected:
  // The sound player, with the clips "paint_1" ... "paint_<clips>".
  engine::GameObject* soundPlayerWithPaintClips(int clips) {
    engine::GameObject* soundObject = engine::GameObject::create("Sound");
    auto* source = soundObject->addComponent<engine::AudioSource>();
    auto* sound = soundObject->addComponent<SoundSingleton>();
    sound->audio = source;
    // Clip numbers start at 1 while the list starts at 0, so "paint_1" sits at index 0. The
    // recorder reports the name without the "Sounds/" folder that makeClip puts in front.
    for (int i = 1; i <= clips; ++i) sound->audioSources.push_back(makeClip("paint_" + std::to_string(i)));
    return soundObject;
  }
};

struct RequestCase {
  // Doubles as the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* what;
  // Rows run top first, but z counts up from the bottom row: in a three-row picture an 'S' in the
  // last row starts at z = 0, and sliding UP ends at z = 2.
  std::vector<std::string> picture;
  MOVE_SIDE side;
  GridCell end;  // where the painter stands afterwards; its start cell when the request fails
};

class Requests : public PainterMovement, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(Requests, SucceedOrFailWithTheirEvent) {
  const RequestCase& c = GetParam();
  auto w = playWall(c.picture);
  const GridCell start = painterCell(w);
  // A case has no separate flag for failure. An end equal to the start means the request must be
  // refused, as in "S#.." swiped RIGHT, where the end is (0, 0).
  const bool moves = !(c.end == start);
  w.board->MovePainter(c.side);
  // No frame has run yet, so this also pins down that the moving flag and the event are set within
  // the call itself.
  EXPECT_EQ(w.board->painterIsMovingNow, moves);
  if (moves) {
    EXPECT_EQ(successes, std::vector<MOVE_SIDE>{c.side});
    EXPECT_TRUE(failures.empty());
  } else {
    EXPECT_EQ(failures, std::vector<MOVE_SIDE>{c.side});
    EXPECT_TRUE(successes.empty());
    EXPECT_FALSE(engine::Tween::isTweening(&w.board->painter->gameObject())) << "no turn on a failed request";
  }
  // Ample for the longest slide in the table: three cells take (3 + 1) x 0.035 = 0.14 s, and the
  // bounce comes after that.
  runFor(0.6);
  EXPECT_FALSE(w.board->painterIsMovingNow);
  EXPECT_EQ(painterCell(w), c.end);
  const glm::vec3 p = w.board->painter->transform().localPosition();
  // The painter rests at the centre of its cell, half a unit in from the cell's corner: cell (3,
  // 0) gives x = 3.5 and z = 0.5.
  EXPECT_NEAR(p.x, c.end.x + 0.5f, 1e-4f);
  EXPECT_NEAR(p.z, c.end.z + 0.5f, 1e-4f);
  EXPECT_NEAR(p.y, 0.006f, 1e-6f) << "the painter keeps its height";
}

INSTANTIATE_TEST_SUITE_P(Slides, Requests,
                         ::testing::Values(RequestCase{"to_the_edge", {"....", "S..."}, RIGHT, {3, 0}},
                                           RequestCase{"stops_before_a_fixture", {"....", "S.#."}, RIGHT, {1, 0}},
                                           RequestCase{"up_to_the_top", {"...", "...", "S.."}, UP, {0, 2}},
                                           RequestCase{"down_from_the_top", {".S.", "...", "..."}, DOWN, {1, 0}},
                                           RequestCase{"left_until_a_fixture", {"#..S"}, LEFT, {1, 0}},
                                           RequestCase{"edge_cell_toward_the_edge", {"....", "S..."}, LEFT, {0, 0}},
                                           RequestCase{"bottom_row_down", {"....", "S..."}, DOWN, {0, 0}},
                                           RequestCase{"fixture_next_door", {"S#.."}, RIGHT, {0, 0}},
                                           RequestCase{"walled_in", {".#.", "#S#", ".#."}, UP, {1, 1}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.what); });

TEST_F(PainterMovement, AWalledInPainterFailsEveryRequest) {
  auto w = playWall({".#.", "#S#", ".#."});
  for (MOVE_SIDE side : allMoveSides) w.board->MovePainter(side);
  // The vector comparison checks order as well as count: one failure for each request, in the
  // order of allMoveSides.
  EXPECT_EQ(failures, (std::vector<MOVE_SIDE>{RIGHT, LEFT, UP, DOWN}));
  EXPECT_TRUE(successes.empty());
  EXPECT_TRUE(playedClips().empty());
}

TEST_F(PainterMovement, RequestsWhileSlidingAreDroppedWithoutAnEvent) {
  auto w = playWall({"......", "S....."});
  w.board->MovePainter(RIGHT);
  // Two frames are far less than the (5 + 1) x 0.035 = 0.21 s this slide needs, so the next two
  // requests arrive in the middle of it.
  step(2);
  w.board->MovePainter(UP);
  w.board->MovePainter(LEFT);
  EXPECT_EQ(successes, std::vector<MOVE_SIDE>{RIGHT});
  EXPECT_TRUE(failures.empty());
  runFor(0.5);
  EXPECT_EQ(painterCell(w), (GridCell{5, 0}));
  // Five cells were crossed, yet six are painted, because showing the painter already painted the
  // start cell. The clean top row shows that the dropped UP was not kept and carried out later.
  EXPECT_EQ(paintedPicture(w), (std::vector<std::string>{"......", "++++++"}));
  // Free again once the slide has ended.
  w.board->MovePainter(UP);
  EXPECT_EQ(successes, (std::vector<MOVE_SIDE>{RIGHT, UP}));
}

// A finer step than the game's frames, so the times below are read to 5 ms.
class FineMovement : public puzzletest::PuzzleWorld {
 protected:
  FineMovement() : PuzzleWorld(engine::RuntimeOptions{.fixedStep = 0.005}) {}
};

TEST_F(FineMovement, PaintRunsAheadOfThePainterAndTheCellChangesOnlyAtTheEnd) {
  auto w = playWall({"S...#"});
  // Holds the first time each cell was seen painted; the contains check below stops later frames
  // from overwriting it.
  std::map<int, double> paintedAt;
  double endedAt = -1;
  const double t0 = engine::Time::time();
  w.board->MovePainter(RIGHT);
  bool sawMidway = false;
  while (engine::Time::time() - t0 < 0.3) {
    step();
    const double t = engine::Time::time() - t0;
    for (int x = 1; x <= 3; ++x)
      if (w.board->GetTile(x, 0)->isPainted && !paintedAt.contains(x)) paintedAt[x] = t;
    if (w.board->painterIsMovingNow) {
      EXPECT_EQ(painterCell(w), (GridCell{0, 0})) << "still names the start cell at " << t;
      // The painter starts at x = 0.5, so passing 1.0 means it has visibly left its first cell
      // while x_pos and z_pos still name that cell.
      sawMidway = sawMidway || w.board->painter->transform().localPosition().x > 1.0f;
    } else if (endedAt < 0) {
      // The negative start value lets only the first frame after the slide be recorded.
      endedAt = t;
      EXPECT_EQ(painterCell(w), (GridCell{3, 0}));
    }
  }
  // Times are read after a step, so an event can show up to one 5 ms step late; the tiny extra
  // absorbs rounding.
  const double tolerance = 0.005 + 1e-6;
  // This must stop the test when a cell was missed, because operator[] below would insert 0.0 for
  // it and the check on cell 1 would then pass.
  ASSERT_EQ(paintedAt.size(), 3u);
  EXPECT_NEAR(paintedAt[1], 0.0, tolerance);
  // Cell n is painted at (n - 1) x 0.035 s, so the last cell has its paint at 0.070 s, half way
  // through the 0.14 s slide.
  EXPECT_NEAR(paintedAt[2], 0.035, tolerance);
  EXPECT_NEAR(paintedAt[3], 0.070, tolerance);
  EXPECT_NEAR(endedAt, 0.14, tolerance) << "three cells crossed: (3 + 1) x 0.035 s";
  EXPECT_TRUE(sawMidway);
}

TEST_F(PainterMovement, PaintedCellsDoNotStopTheSlideAndArePaintedAgain) {
  auto w = playWall({"S..."});
  w.board->MovePainter(RIGHT);
  runFor(0.5);
  w.board->MovePainter(LEFT);
  runFor(0.5);
  EXPECT_EQ(painterCell(w), (GridCell{0, 0}));
  EXPECT_EQ(successes, (std::vector<MOVE_SIDE>{RIGHT, LEFT}));
  const glm::vec4 paint = Var::getWallColor(w.board->painterController->paintType);
  for (int x = 0; x < 4; ++x) {
    EXPECT_TRUE(w.board->GetTile(x, 0)->isPainted);
    EXPECT_EQ(w.board->GetTile(x, 0)->gameObject().getComponent<engine::MeshRenderer>()->color(), paint);
  }
}

TEST_F(PainterMovement, RollerFacesLeftAndEveryOtherPainterTurnsBackToRest) {
  struct Case {
    int rollerType;
    MOVE_SIDE side;
    glm::vec3 facing;
  };
  // Only type 2 turns to face its direction; the other types listed are expected to end at zero
  // whichever way they go.
  const std::vector<Case> cases = {{2, LEFT, {0, 180, 0}}, {2, RIGHT, {0, 0, 0}}, {2, UP, {0, 270, 0}},
                                   {2, DOWN, {0, 90, 0}},  {1, LEFT, {0, 0, 0}},  {3, LEFT, {0, 0, 0}},
                                   {4, UP, {0, 0, 0}}};
  for (const Case& c : cases) {
    setRollerType(c.rollerType);
    auto w = playWall({"...", ".S.", "..."});
    // Start turned away, as after an earlier move, so that turning back shows.
    w.board->painter->transform().setLocalEulerAngles({0, 45, 0});
    w.board->MovePainter(c.side);
    runFor(0.6);
    const glm::vec3 e = w.board->painter->transform().localEulerAngles();
    const glm::quat got = engine::eulerToQuat(e);
    const glm::quat want = engine::eulerToQuat(c.facing);
    // A quaternion and its negative are the same rotation, hence the absolute value. A facing of
    // 270 compared with -90 gives a dot product of -1, although both point the same way.
    EXPECT_NEAR(std::abs(glm::dot(got, want)), 1.0f, 1e-4f)
        << "roller type " << c.rollerType << " " << moveSideName(c.side) << ": ended at " << e.x << "," << e.y << ","
        << e.z;
    // Each case removes its own wall and runs a frame before the next is built, since the fixture
    // is set up once for the whole loop.
    engine::destroy(w.root);
    step();
  }
}

TEST_F(PainterMovement, TheTurnAndBounceCarryTheirIdsAndTheBounceIsSkippedOnACompletedBoard) {
  auto w = playWall({"S..."});
  w.board->MovePainter(RIGHT);
  step();
  EXPECT_TRUE(engine::Tween::isPlaying(BoardController::turnTweenId));
  EXPECT_FALSE(engine::Tween::isPlaying(BoardController::bounceTweenId));
  // Three cells take four step times, and the extra 0.02 s lands inside the bounce, while the
  // scale is still above 1.
  runFor(4 * BoardController::stepTime + 0.02);
  EXPECT_TRUE(engine::Tween::isPlaying(BoardController::bounceTweenId)) << "the bounce follows the slide";
  EXPECT_GT(w.board->painter->transform().localScale().x, 1.0f);
  runFor(0.5);
  EXPECT_NEAR(w.board->painter->transform().localScale().x, 1.0f, 1e-4f);

  // Set by hand once the painter is back at rest and at normal scale, so the second slide starts
  // from the same state apart from this flag.
  w.board->boardCompleted = true;
  w.board->MovePainter(LEFT);
  runFor(0.5);
  EXPECT_EQ(painterCell(w), (GridCell{0, 0})) << "a completed board still slides";
  EXPECT_FALSE(engine::Tween::isPlaying(BoardController::bounceTweenId));
  EXPECT_EQ(w.board->painter->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(PainterMovement, TwoBoardsMovingTogetherKeepTheirOwnBounce) {
  // The Composer moves every previewed painter with one swipe.
  auto a = playWall({"S..."});
  auto b = playWall({"S..."});
  a.board->MovePainter(RIGHT);
  b.board->MovePainter(RIGHT);
  runFor(4 * BoardController::stepTime + 0.02);
  // The bounce id belongs to the class, not to a board, so asking whether it is playing could not
  // tell the two painters apart. Their scales can.
  EXPECT_GT(a.board->painter->transform().localScale().x, 1.0f);
  EXPECT_GT(b.board->painter->transform().localScale().x, 1.0f);
}

TEST_F(PainterMovement, EverySuccessfulSlidePlaysOnePaintClip) {
  engine::GameObject* soundObject = engine::GameObject::create("Sound");
  auto* source = soundObject->addComponent<engine::AudioSource>();
  auto* sound = soundObject->addComponent<SoundSingleton>();
  sound->audio = source;
  for (int i = 1; i <= 6; ++i) sound->audioSources.push_back(makeClip("paint_" + std::to_string(i)));
  auto w = playWall({"....", "S..."});
  // The painter circles the board: (3, 0), (3, 1), (0, 1) and back to (0, 0), where the final LEFT
  // has nowhere to go.
  for (MOVE_SIDE side : {RIGHT, UP, LEFT, DOWN, LEFT}) {
    w.board->MovePainter(side);
    runFor(0.5);
  }
  // Four slides; the last LEFT, from (0, 0), fails and is silent.
  const auto clips = playedClips();
  ASSERT_EQ(clips.size(), 4u);
  // "paint_" is six characters long, so a valid name has seven and its number is the character at
  // index 6.
  for (const auto& c : clips) EXPECT_TRUE(c.starts_with("paint_") && c.size() == 7 && c[6] >= '1' && c[6] <= '6') << c;
  EXPECT_EQ(failures, std::vector<MOVE_SIDE>{LEFT});
}

}  // namespace

namespace {

// The success event comes before anything moves: no sound yet, no turn, the board not moving,
// the painter on its start cell.
TEST_F(PainterMovement, TheSuccessEventComesBeforeAnythingMoves) {
  soundPlayerWithPaintClips(6);
  setRollerType(2);
  auto w = playWall({"S..."});
  // Turned away from RIGHT, which faces 0, so that there is a turn to make and a turn begun too
  // early would show.
  w.board->painter->transform().setLocalEulerAngles({0, 180, 0});
  // Each field starts at a value the checks below reject, so the test also fails if the event
  // never fires.
  struct Seen {
    bool moving = true;
    bool turning = true;
    std::size_t sounds = 99;
    GridCell cell{-1, -1};
    float facing = 0.0f;
  } seen;
  BoardController::onSuccessMovement.add(this, "probe", [&](MOVE_SIDE) {
    seen.moving = w.board->painterIsMovingNow;
    seen.turning = engine::Tween::isPlaying(BoardController::turnTweenId);
    seen.sounds = playedClips().size();
    seen.cell = painterCell(w);
    seen.facing = w.board->painter->transform().localEulerAngles().y;
  });
  w.board->MovePainter(RIGHT);
  // The probe refers to local variables, so it has to be gone before they are.
  BoardController::onSuccessMovement.remove(this, "probe");
  EXPECT_FALSE(seen.moving);
  EXPECT_FALSE(seen.turning);
  EXPECT_EQ(seen.sounds, 0u);
  EXPECT_EQ(seen.cell, (GridCell{0, 0}));
  // 180 and -180 degrees are the same facing, and either may be read back.
  EXPECT_NEAR(std::abs(seen.facing), 180.0f, 1e-3f);
  EXPECT_TRUE(w.board->painterIsMovingNow) << "and then it moves";
  EXPECT_EQ(playedClips().size(), 1u);
}

// The roller's turn takes 0.1 s, eased in and out: half way at 0.05 s, done at 0.1 s.
TEST_F(PainterMovement, TheTurnTakesATenthOfASecond) {
  setRollerType(2);
  auto w = playWall({"S..."});
  engine::Transform& painter = w.board->painter->transform();
  painter.setLocalEulerAngles({0, 90, 0});
  w.board->MovePainter(RIGHT);  // to facing 0
  runFor(0.05);
  EXPECT_NEAR(painter.localEulerAngles().y, 45.0f, 3.0f) << "half way through the eased turn";
  runFor(0.05 + 1.0 / 120.0);
  EXPECT_NEAR(painter.localEulerAngles().y, 0.0f, 1e-2f) << "the turn is over after 0.1 s";
  EXPECT_FALSE(engine::Tween::isPlaying(BoardController::turnTweenId));
}

// The paint clip is drawn from 1 to 6 alike: over many slides every one of the six plays, and
// none more than chance allows (a chi-squared test at a fixed seed).
TEST_F(PainterMovement, PaintClipsAreDrawnFromOneToSixAlike) {
  soundPlayerWithPaintClips(7);  // a seventh clip that must never play
  // A fixed seed makes the counts the same on every run, so the statistical limit below cannot
  // fail now and then by chance.
  engine::Random::setSeed(11);
  auto w = playWall({"...", "S.."});  // a loop of four slides that all succeed
  const MOVE_SIDE loop[] = {RIGHT, UP, LEFT, DOWN};
  const int slides = 240;
  for (int i = 0; i < slides; ++i) {
    w.board->MovePainter(loop[i % 4]);
    // Must outlast the longest slide in the loop: two cells take (2 + 1) x 0.035 = 0.105 s. With a
    // shorter wait the next request would be dropped and the loop would fall out of step.
    runFor(0.12);
  }
  std::map<std::string, int> counts;
  for (const auto& c : playedClips()) ++counts[c];
  // One clip for each slide is needed before the counts mean anything, as the expected share
  // assumes exactly 240 draws.
  ASSERT_EQ(playedClips().size(), static_cast<std::size_t>(slides))
      << failures.size() << " failed, " << successes.size() << " succeeded";
  EXPECT_EQ(counts.count("paint_7"), 0u);
  double chi2 = 0.0;
  const double expected = slides / 6.0;
  for (int n = 1; n <= 6; ++n) {
    const int got = counts["paint_" + std::to_string(n)];
    EXPECT_GT(got, 0) << "paint_" << n << " never played";
    // Each clip is expected 240 / 6 = 40 times. One that played 50 times would add 10 x 10 / 40 =
    // 2.5 to the sum.
    chi2 += (got - expected) * (got - expected) / expected;
  }
  EXPECT_LT(chi2, 20.5) << "5 degrees of freedom: 20.5 is the 0.1 % tail";
}

}  // namespace
