// Whole-game tests of what the player sees on other screens and platforms: the house framed
// clear of the interface on a tall phone, the keys that start a level, and the prompts that
// say what a desktop or a phone player does.

#include <gtest/gtest.h>

#include <algorithm>

#include "GameplayHarness.hpp"
#include "engine/core/Screen.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Text.hpp"
#include "game/level/HouseController.hpp"
#include "game/ui/LevelScreens.hpp"

using e2e::Game;

namespace {

class DesktopAndScreens : public e2e::PlayTest {};

// The screen rows (lowest, highest) of the wall in play, its four corners projected.
std::pair<float, float> wallRows(Game& g, int i) {
  game::WallController& w = g.wall(i);
  const glm::vec3 s = w.board->transform().localScale();
  const engine::Transform& board = w.board->transform();
  float lo = 1e9f, hi = -1e9f;
  // In its local space the board is a unit square centred on the origin, so the corners lie at
  // plus and minus 0.5, and the matrix brings in its size and place. All four are projected
  // because perspective can put any of them lowest or highest.
  for (const float x : {-0.5f, 0.5f})
    for (const float z : {-0.5f, 0.5f}) {
      (void)s;
      const glm::vec3 world = board.localToWorldMatrix() * glm::vec4(x, 0.0f, z, 1.0f);
      const float y = engine::Camera::main()->worldToScreenPoint(world).y;
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
  return {lo, hi};
}

TEST_F(DesktopAndScreens, OnATallPhoneTheTallestHouseStaysClearOfTheInterface) {
  {
    // Stored and closed before the Game is built on the same folder, so the run finds level 11
    // already saved.
    engine::Prefs::open(data.path() / "prefs.db");
    engine::Prefs::setInt("level", 11);  // 12 rows, the tallest house of the first levels
    engine::Prefs::close();
  }
  Game g(data.path());
  g.step();
  // The size is set before the scene loads, so the level starts out at 444 x 960.
  engine::Screen::setSize(444, 960);
  g.load();
  g.step(2);
  auto* screens = engine::findObjectOfType<game::LevelScreens>();
  ASSERT_NE(screens, nullptr);
  const float H = 960.0f;
  auto [lo, hi] = wallRows(g, 0);
  const game::FreeBand menu = screens->freeBand(game::LevelScreens::Moment::menu);
  // The band is given in fractions of the screen height with rows counted from the bottom: a
  // bottom of 0.25 would be row 240 of 960. One pixel of slack absorbs rounding.
  EXPECT_GE(lo, menu.bottom * H - 1.0f) << "the prompt covers the bottom row on the menu";
  EXPECT_LE(hi, menu.top * H + 1.0f) << "the logo covers the top row on the menu";

  g.click(g.scenePoint());
  g.seconds(1.0);  // the camera has moved in
  // Measured again because the camera has moved since the menu; the old rows would be compared
  // with the wrong view.
  std::tie(lo, hi) = wallRows(g, 0);
  const game::FreeBand play = screens->freeBand(game::LevelScreens::Moment::play);
  EXPECT_GE(lo, play.bottom * H - 1.0f) << "the hint covers the bottom row in play";
  EXPECT_LE(hi, play.top * H + 1.0f) << "the level badge covers the top row in play";
  EXPECT_LT(play.bottom, menu.bottom);
  EXPECT_GT(play.top, menu.top) << "in play the house has more room than on the menu";
}

class StartKey : public DesktopAndScreens, public ::testing::WithParamInterface<engine::Key> {};

TEST_P(StartKey, StartsTheLevelFromTheMenuAsATapDoes) {
  Game g(data.path());
  g.load();
  g.step(3);
  EXPECT_FALSE(g.gc().levelStarted);
  // Pressed first, while the level is still waiting, so that a start on just any key would fail
  // here.
  g.input->keyPress(engine::Key::Left);  // a key that moves the painter does not start it
  g.step(3);
  EXPECT_FALSE(g.gc().levelStarted);
  g.input->keyPress(GetParam());
  g.step(3);
  EXPECT_TRUE(g.gc().levelStarted);
  EXPECT_TRUE(g.wall(0).canPaint);
}

INSTANTIATE_TEST_SUITE_P(Keys, StartKey, ::testing::Values(engine::Key::Space, engine::Key::Enter));

struct Prompts {
  engine::PlatformKind platform;
  const char* play;
  const char* hint;
};

class PlatformPrompts : public DesktopAndScreens, public ::testing::WithParamInterface<Prompts> {};

TEST_P(PlatformPrompts, SayWhatThePlayerOfThePlatformDoes) {
  Game g(data.path());
  // Set before the scene loads, so its screens come up under the platform being tested.
  engine::Device::setPlatform(GetParam().platform);
  g.load();
  g.step(2);
  auto* screens = engine::findObjectOfType<game::LevelScreens>();
  ASSERT_NE(screens, nullptr);
  // A missing object or text component yields "(none)", so the comparison fails with a readable
  // value instead of a null dereference.
  auto text = [&](const char* path) {
    engine::GameObject* o = screens->gameObject().find(path);
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text : std::string("(none)");
  };
  EXPECT_EQ(text("Menu/TapToPlay/Label"), GetParam().play);
  EXPECT_EQ(text("Tutorial/Label"), GetParam().hint);
}

// Both phone platforms are listed although they expect the same words, so each is checked by
// itself.
INSTANTIATE_TEST_SUITE_P(Platforms, PlatformPrompts,
                         ::testing::Values(Prompts{engine::PlatformKind::Desktop, "CLICK TO PLAY",
                                                   "ARROW KEYS OR DRAG"},
                                           Prompts{engine::PlatformKind::Android, "TAP TO PLAY", "SWIPE TO PAINT"},
                                           Prompts{engine::PlatformKind::Ios, "TAP TO PLAY", "SWIPE TO PAINT"}));

}  // namespace
