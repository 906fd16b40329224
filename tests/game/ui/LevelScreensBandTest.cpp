// The band the shipped screens leave free for the house, measured from their prefabs at rest.
// The expected figures are worked out by hand from the layouts in assets/UI (canvas units of
// the 1080 x 1920 reference, each element's reach from the edge it is anchored to), plus the
// 24 units of air kept between the house and the interface:
//
//   menu         logo: centre 470 below the top, 414 high          -> reaches 677 from the top
//                prompt: centre 330 above the bottom, 150 high     -> reaches 405 from the bottom
//   play         level badge: 56 below the top, 120 high           -> 176 from the top
//                skip-wall button: 56 below the top, 200 high      -> 256 from the top
//                swipe hint: centre 210 above the bottom, 330 high -> 375 from the bottom
//   celebration  ribbon: its lower edge 600 below the top          -> 600 from the top
//                double-reward button: centre 620, 170 high        -> 705 from the bottom
//                (above the next button, which reaches 460)
//
// A canvas is 1920 units high wherever the whole reference fits by its height (a 9:16 phone, a
// tablet, a landscape desktop); a taller phone gives it more units, 960 / (444 / 1080) on a
// 444 x 960 screen, and the elements keep their distance from their own edge.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/scenes/GameComponents.hpp"
#include "game/ui/LevelScreens.hpp"
#include "game/ui/UIGameplay.hpp"
#include "support/HeadlessScreens.hpp"

using namespace engine;
using game::FreeBand;
using game::LevelScreens;
using Moment = game::LevelScreens::Moment;

namespace game {
void PrintTo(const FreeBand& b, std::ostream* os) {
  *os << "{bottom " << b.bottom << ", top " << b.top << ", side " << b.side << "}";
}
}  // namespace game

namespace {

class LevelScreensBand : public ::testing::Test, protected testsupport::HeadlessScreens {
 protected:
  LevelScreens* build(int width, int height) {
    Screen::setSize(width, height);
    camera = GameObject::create("Main Camera");
    return LevelScreens::build(*camera);
  }

  GameObject* camera = nullptr;
};

struct Shape {
  int width;
  int height;
  float canvasUnits;  // the canvas's height in units
};

void expectBand(const FreeBand& band, float bottomReach, float topReach, float units) {
  EXPECT_NEAR(band.bottom, (bottomReach + 24.0f) / units, 1e-4f);
  EXPECT_NEAR(band.top, 1.0f - (topReach + 24.0f) / units, 1e-4f);
  EXPECT_NEAR(band.side, 0.03f, 1e-6f);
}

TEST_F(LevelScreensBand, EachMomentLeavesTheHouseWhatItsElementsDoNotCover) {
  const Shape shapes[] = {
      {540, 960, 1920.0f},              // 9:16 phone
      {444, 960, 960.0f * 1080 / 444},  // 19.5:9 phone: more units of height
      {768, 1024, 1920.0f},             // 3:4 tablet
      {1280, 720, 1920.0f},             // landscape desktop
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
    LevelScreens* screens = build(s.width, s.height);
    ASSERT_NE(screens, nullptr);
    {
      SCOPED_TRACE("menu");
      expectBand(screens->freeBand(Moment::menu), 405.0f, 677.0f, s.canvasUnits);
    }
    {
      SCOPED_TRACE("play");
      expectBand(screens->freeBand(Moment::play), 375.0f, 256.0f, s.canvasUnits);
    }
    {
      SCOPED_TRACE("celebration");
      expectBand(screens->freeBand(Moment::celebration), 705.0f, 600.0f, s.canvasUnits);
    }
    destroy(&screens->gameObject());
    destroy(camera);
    rt.step();
  }
}

TEST_F(LevelScreensBand, AWindowResizedAfterTheScreensAreBuiltGetsTheBandOfItsNewShape) {
  LevelScreens* screens = build(540, 960);
  ASSERT_NE(screens, nullptr);
  Screen::setSize(444, 960);
  expectBand(screens->freeBand(Moment::play), 375.0f, 256.0f, 960.0f * 1080 / 444);
}

// Slid in, the skip-wall button stands wholly above the band the house is framed in, so it
// covers no column of the wall, whatever the screen's shape.
TEST_F(LevelScreensBand, TheShownSkipWallButtonStaysOutOfThePlayBand) {
  for (const auto& [width, height] : {std::pair{405, 720}, {540, 960}, {444, 960}, {768, 1024}, {1280, 720}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    LevelScreens* screens = build(width, height);
    ASSERT_NE(screens, nullptr);
    game::UIGameplay* hud = screens->hudScreen();
    ASSERT_TRUE(hud && hud->skipWallButton);
    screens->offerSkipWall();
    rt.runFor(1.0);
    ASSERT_FLOAT_EQ(engine::RectTransform::of(*hud->skipWallButton).anchoredPosition.x, game::UIGameplay::shownX);
    const auto frame = engine::RectTransform::frameOf(*hud->skipWallButton);
    ASSERT_TRUE(frame.has_value());
    const engine::UiRect shown = frame->screenBounds();
    const FreeBand band = screens->freeBand(Moment::play);
    EXPECT_GE(shown.min.y, band.top * static_cast<float>(height)) << "the button reaches into the band";
    EXPECT_LE(shown.max().x, static_cast<float>(width)) << "the button is on the screen";
    destroy(&screens->gameObject());
    destroy(camera);
    rt.step();
  }
}

TEST_F(LevelScreensBand, AnEntranceUnderWayDoesNotMoveTheBand) {
  LevelScreens* screens = build(540, 960);
  ASSERT_NE(screens, nullptr);
  const FreeBand atRest = screens->freeBand(Moment::celebration);
  screens->showLevelComplete();  // the ribbon and the buttons fly in from off screen
  rt.step(6);
  EXPECT_EQ(screens->freeBand(Moment::celebration), atRest);
}

}  // namespace
