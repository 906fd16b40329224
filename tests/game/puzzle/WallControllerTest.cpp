// The wall's input and completion check: swipe thresholds at a known density, the order of
// the arrow keys, the interface taking its own input, touches on phones, and the painter
// popping in and out.

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/puzzle/PuzzleWorld.hpp"

using namespace game;

namespace {

class WallInput : public puzzletest::PuzzleWorld {
 protected:
  // A wide open board: room for several slides in every direction from the middle.
  puzzletest::BuiltWall openWall() {
    return playWall({".........", ".........", "....S....", ".........", "........."});
  }
  // A button-sized image in the middle of the screen (270, 480 in pixels).
  void buttonInTheMiddle() {
    auto* canvas = engine::GameObject::create("Canvas");
    canvas->addComponent<engine::Canvas>();
    auto* button = engine::GameObject::create("Button");
    button->transform().setParent(&canvas->transform(), false);
    engine::RectTransform::of(*button).sizeDelta = {300, 200};
    button->addComponent<engine::Image>();
  }
};

struct DragCase {
  const char* what;
  glm::vec2 travel;  // pixels, at 320 dpi
  std::vector<MOVE_SIDE> sent;
};

class Drags : public WallInput, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drags, SendAtMostOneRequestPerThreshold) {
  const DragCase& c = GetParam();
  auto w = openWall();
  const glm::vec2 from{100, 300};
  step(input->mouseDrag(from, from + c.travel, 4) + 1);
  // Requests that the board drops still count here: the events tell what was accepted.
  EXPECT_EQ(successes, c.sent);
  EXPECT_FALSE(w.wall->is_touched) << "released";
}

INSTANTIATE_TEST_SUITE_P(At320Dpi, Drags,
                         ::testing::Values(DragCase{"right_40_px_is_too_short", {40, 0}, {}},
                                           DragCase{"right_60_px", {60, 0}, {RIGHT}},
                                           DragCase{"left_60_px", {-60, 0}, {LEFT}},
                                           DragCase{"up_60_px", {0, 60}, {UP}},
                                           DragCase{"down_60_px", {0, -60}, {DOWN}},
                                           DragCase{"diagonal_60_60_is_horizontal", {60, 60}, {RIGHT}},
                                           DragCase{"mostly_vertical_with_short_sideways", {20, -70}, {DOWN}},
                                           DragCase{"exactly_48_px_is_not_more_than_0_15_inch", {48, 0}, {}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.what); });

TEST_F(WallInput, ALongDragSendsASecondRequestAfterAFurtherThreshold) {
  auto w = openWall();
  input->mouseDown({100, 300});
  input->mouseMove({170, 300}, 1);  // 70 px: RIGHT, and the anchor moves to 170
  input->mouseMove({210, 300}, 2);  // 40 px more: nothing
  input->mouseMove({235, 300}, 3);  // 65 px more: a second RIGHT, dropped while sliding
  input->mouseUp({235, 300}, 4);
  step(6);
  EXPECT_EQ(successes, std::vector<MOVE_SIDE>{RIGHT});
  EXPECT_EQ(w.wall->touch_begin_pos, glm::vec3(235, 300, 0)) << "the dropped request still moved the anchor";

  // Once the slide is over the same gesture goes through.
  runFor(0.5);
  step(input->mouseDrag({300, 300}, {240, 300}, 2) + 1);
  EXPECT_EQ(successes, (std::vector<MOVE_SIDE>{RIGHT, LEFT}));
}

TEST_F(WallInput, ReleasingWithoutASwipeSendsNothingButAShortLastStretchCan) {
  openWall();
  input->mouseDown({100, 300});
  input->mouseMove({130, 300}, 1);
  input->mouseUp({130, 300}, 2);
  step(4);
  EXPECT_TRUE(successes.empty());

  input->mouseDown({100, 300});
  input->mouseMove({140, 300}, 1);
  input->mouseUp({165, 300}, 2);  // the release itself crosses the threshold
  step(4);
  EXPECT_EQ(successes, std::vector<MOVE_SIDE>{RIGHT});
}

TEST_F(WallInput, OneArrowKeyAFrameInTheOrderUpDownRightLeft) {
  openWall();
  input->keyPress(engine::Key::Right);
  input->keyPress(engine::Key::Up);
  step();
  EXPECT_EQ(successes, std::vector<MOVE_SIDE>{UP});
  runFor(0.5);
  input->keyPress(engine::Key::Left);
  input->keyPress(engine::Key::Down);
  step();
  EXPECT_EQ(successes, (std::vector<MOVE_SIDE>{UP, DOWN}));
  runFor(0.5);
  input->keyPress(engine::Key::Left);
  input->keyPress(engine::Key::Right);
  step();
  EXPECT_EQ(successes, (std::vector<MOVE_SIDE>{UP, DOWN, RIGHT}));
}

TEST_F(WallInput, ThePointerOverTheInterfaceKeepsDragsAndKeysFromTheWall) {
  auto w = openWall();
  buttonInTheMiddle();
  input->mouseMove({270, 480});
  step();
  input->keyPress(engine::Key::Up);
  step();
  step(input->mouseDrag({270, 480}, {330, 480}, 3) + 1);
  EXPECT_TRUE(successes.empty());
  EXPECT_FALSE(w.wall->is_touched);

  // Away from the button both work again.
  input->mouseMove({30, 30});
  step();
  input->keyPress(engine::Key::Up);
  step();
  EXPECT_EQ(successes, std::vector<MOVE_SIDE>{UP});
}

TEST_F(WallInput, PhonesFollowTheFirstTouchAndIgnoreTheMouseAndKeys) {
  engine::Device::setPlatform(engine::PlatformKind::Android);
  auto w = openWall();
  input->keyPress(engine::Key::Up);
  step();
  step(input->mouseDrag({100, 300}, {200, 300}, 3) + 1);
  EXPECT_TRUE(successes.empty());

  step(input->touchDrag({100, 300}, {100, 380}, 3) + 1);
  EXPECT_EQ(successes, std::vector<MOVE_SIDE>{UP});
  runFor(0.5);

  // A second finger does not steer; the first one does.
  input->touchBegin({100, 300}, 0, 0);
  input->touchBegin({400, 300}, 0, 1);
  input->touchMove({100, 300}, 1, 0);
  input->touchMove({300, 300}, 1, 1);
  input->touchMove({30, 300}, 2, 0);
  input->touchEnd({30, 300}, 3, 0);
  input->touchEnd({300, 300}, 3, 1);
  step(5);
  EXPECT_EQ(successes, (std::vector<MOVE_SIDE>{UP, LEFT}));
  (void)w;
}

TEST_F(WallInput, ATouchThatStartsOnTheInterfaceIsNotASwipe) {
  engine::Device::setPlatform(engine::PlatformKind::Ios);
  openWall();
  buttonInTheMiddle();
  step(input->touchDrag({270, 480}, {270, 400}, 1) + 1);  // begins on the button, ends off it
  EXPECT_TRUE(successes.empty());
}

TEST_F(WallInput, CompletionIsNoticedOnlyWhileTheWallTakesInput) {
  auto w = playWall({"S..", "#.."});
  w.wall->canPaint = false;
  for (const auto& t : w.board->tiles) t->isPainted = true;
  step(3);
  input->keyPress(engine::Key::Right);
  step();
  EXPECT_FALSE(w.wall->isFullyPainted);
  EXPECT_TRUE(successes.empty()) << "no input either";

  w.wall->canPaint = true;
  step();
  EXPECT_TRUE(w.wall->isFullyPainted);
}

TEST_F(WallInput, PlayingTheBoardOutCompletesItBeforeTheLastSlideEnds) {
  auto w = playWall({"S...", "#..."});
  w.board->MovePainter(RIGHT);
  runFor(0.5);
  EXPECT_FALSE(w.wall->isFullyPainted);
  w.board->MovePainter(DOWN);
  runFor(0.5);
  w.board->MovePainter(LEFT);  // paints (2,0) at once and (1,0) at 0.035 s; slides 0.105 s
  // The check runs before the tweens in a frame, so it sees the last paint one frame later:
  // 4 frames (0.067 s), with the painter still on its way.
  step(4);
  EXPECT_TRUE(w.board->painterIsMovingNow);
  EXPECT_TRUE(w.wall->isFullyPainted);
}

TEST_F(WallInput, ABoardWithoutTilesIsNeverComplete) {
  auto w = pictureWall({"...."});  // no marker: the board is refused and stays empty
  engine::LogCapture log;
  w.wall->prepare();
  step(2);
  EXPECT_FALSE(w.wall->prepared());
  EXPECT_FALSE(w.wall->isFullyPainted);
}

TEST_F(WallInput, ShowingThePainterPaintsItsCellAndHidingItSwitchesItOff) {
  auto w = pictureWall({"...", ".S."});
  w.wall->prepare();
  engine::GameObject& painter = w.board->painter->gameObject();
  EXPECT_FALSE(painter.activeSelf());
  EXPECT_FALSE(w.board->GetTile(1, 0)->isPainted);

  w.wall->showPainter(true);
  EXPECT_TRUE(painter.activeSelf());
  EXPECT_TRUE(w.board->GetTile(1, 0)->isPainted) << "the start cell is painted at once";
  EXPECT_EQ(painter.transform().localScale(), glm::vec3(0.0f));
  runFor(0.2);
  EXPECT_GT(painter.transform().localScale().x, 0.5f);
  runFor(0.3);
  EXPECT_NEAR(painter.transform().localScale().x, 1.0f, 1e-4f);

  // The level flow hides the painter of a completed wall, possibly in the middle of its
  // last slide: the turn stops, the slide still ends (freeing the board), no bounce.
  w.board->MovePainter(RIGHT);
  step();
  w.board->boardCompleted = true;
  w.wall->hidePainter();
  runFor(0.1);
  EXPECT_TRUE(painter.activeSelf()) << "shrinking for 0.2 s";
  runFor(0.2);
  EXPECT_FALSE(painter.activeSelf());
  EXPECT_FALSE(w.board->painterIsMovingNow) << "the slide still ended";
  EXPECT_EQ(painterCell(w), (GridCell{2, 0}));
  EXPECT_FALSE(engine::Tween::isPlaying(BoardController::turnTweenId));
  EXPECT_EQ(painter.transform().localScale(), glm::vec3(0.0f));

  w.wall->showPainter(false);
  EXPECT_EQ(painter.transform().localScale(), glm::vec3(1.0f));
}

TEST_F(WallInput, HideBoardSwitchesOffOnlyTheBaseSurface) {
  auto w = instantiateWall("Walls/Fixture/1");
  w.wall->prepare();
  ASSERT_TRUE(w.wall->prepared());
  EXPECT_EQ(w.wall->envirenment.get(), w.root->find("Environment"));
  auto* base = w.board->gameObject().getComponent<engine::MeshRenderer>();
  ASSERT_NE(base, nullptr);
  w.wall->hideBoard();
  EXPECT_FALSE(base->enabled());
  EXPECT_TRUE(w.board->tiles.front()->gameObject().getComponent<engine::MeshRenderer>()->enabled());
}

}  // namespace

namespace {

// The pop-in follows the designed curve: 0.4 s to scale 1, out-elastic with amplitude 1 and
// period 0.65; the pop-out 0.2 s in-sine. Sampled against the curve itself at several times.
TEST_F(WallInput, ThePainterPopsInAndOutOnItsDesignedCurves) {
  auto w = pictureWall({"...", ".S."});
  w.wall->prepare();
  engine::GameObject& painter = w.board->painter->gameObject();
  w.wall->showPainter(true);
  double t = 0.0;
  for (int frame = 1; frame <= 24; ++frame) {  // 0.4 s at 60 frames a second
    step();
    t += 1.0 / 60.0;
    const float want = engine::evaluateEase(engine::Ease::OutElastic, static_cast<float>(t), 0.4f, 1.0f, 0.65f);
    EXPECT_NEAR(painter.transform().localScale().x, want, 2e-3f) << "pop-in at " << t << " s";
  }
  runFor(0.1);
  EXPECT_NEAR(painter.transform().localScale().x, 1.0f, 1e-4f);

  w.wall->hidePainter();
  t = 0.0;
  for (int frame = 1; frame < 12; ++frame) {  // 0.2 s
    step();
    t += 1.0 / 60.0;
    const float want = 1.0f - engine::evaluateEase(engine::Ease::InSine, static_cast<float>(t), 0.2f);
    EXPECT_NEAR(painter.transform().localScale().x, want, 2e-3f) << "pop-out at " << t << " s";
  }
  runFor(0.05);
  EXPECT_FALSE(painter.activeSelf());
}

// Hiding the painter stops what was animating it on the spot: a roller in the middle of its
// 0.1 s turn stays where the hide caught it.
TEST_F(WallInput, HidingThePainterStopsItsRunningAnimationsWhereTheyAre) {
  setRollerType(2);  // the roller turns to face its slide
  auto w = pictureWall({"S..."});
  w.wall->prepare();
  w.wall->showPainter(false);
  engine::Transform& painter = w.board->painter->transform();
  painter.setLocalEulerAngles({0, 90, 0});  // facing down, as after an earlier slide
  w.board->MovePainter(RIGHT);              // turns back to 0 over 0.1 s
  step(2);
  w.wall->hidePainter();
  const glm::vec3 caught = painter.localEulerAngles();
  EXPECT_GT(std::abs(caught.y), 1.0f) << "the turn had not ended";
  EXPECT_LT(std::abs(caught.y), 89.0f) << "the turn had begun";
  runFor(0.15);
  EXPECT_NEAR(painter.localEulerAngles().y, caught.y, 1e-3f) << "the turn stopped when the painter was hidden";
}

}  // namespace
