// Where the first window opens: fitted to a laptop's 1366x768 screen, restored where it was
// left when that still fits a display, and not when it no longer does.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/platform/Prefs.hpp"
#include "engine/platform/WindowPlacement.hpp"
#include "support/TestRuntime.hpp"

using engine::WindowPlacement;
using engine::WindowRect;

namespace {

// A 1366x768 laptop screen with a 28-pixel panel along the top, as a desktop reports it.
const WindowRect laptop{0, 28, 1366, 740};
const glm::ivec2 portrait{540, 960};

// The window and the title bar and borders around it lie inside the usable area.
void expectFitsWithItsFrame(const WindowPlacement::Choice& c, const WindowRect& area) {
  ASSERT_TRUE(c.position.has_value());
  EXPECT_GE(c.position->x - 8, area.x);
  EXPECT_GE(c.position->y - 40, area.y) << "the title bar is above the screen";
  EXPECT_LE(c.position->x + c.size.x + 8, area.x + area.width);
  EXPECT_LE(c.position->y + c.size.y + 8, area.y + area.height) << "the bottom is off the screen";
}

TEST(WindowPlacement, TheFirstWindowFitsALaptopScreenAndKeepsThePortraitShape) {
  const auto c = WindowPlacement::choose(portrait, std::nullopt, std::nullopt, {laptop});
  expectFitsWithItsFrame(c, laptop);
  // 740 - 40 - 8 = 692 points of height are left: 692 x 540 / 960 = 389.25.
  EXPECT_EQ(c.size, glm::ivec2(389, 692));
  EXPECT_FALSE(c.fullscreen);
  EXPECT_FALSE(c.restored);
  // Centred across the screen's width.
  EXPECT_NEAR(c.position->x + c.size.x / 2, 1366 / 2, 1);
}

TEST(WindowPlacement, ATallEnoughScreenGetsTheDefaultSizeAndTheCommandLineWins) {
  const WindowRect tall{0, 0, 1920, 1200};
  EXPECT_EQ(WindowPlacement::choose(portrait, std::nullopt, std::nullopt, {tall}).size, portrait);
  const auto asked = WindowPlacement::choose(portrait, glm::ivec2(1280, 720), std::nullopt, {laptop});
  EXPECT_EQ(asked.size, glm::ivec2(1280, 720));
  EXPECT_FALSE(asked.position.has_value()) << "centred by the platform";
  // Even over a remembered place.
  const WindowPlacement::Remembered left{{100, 100, 400, 600}, true};
  const auto overRemembered = WindowPlacement::choose(portrait, glm::ivec2(444, 960), left, {laptop});
  EXPECT_EQ(overRemembered.size, glm::ivec2(444, 960));
  EXPECT_FALSE(overRemembered.fullscreen);
  EXPECT_FALSE(overRemembered.restored);
  // No display known (an offscreen driver): the size as it is.
  EXPECT_EQ(WindowPlacement::choose(portrait, std::nullopt, std::nullopt, {}).size, portrait);
}

struct RestoreCase {
  const char* name;
  WindowRect remembered;
  bool restored;
};

class RememberedPlacement : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(RememberedPlacement, IsRestoredOnlyWhereItStillFitsADisplay) {
  // The laptop, and a 1920x1080 monitor to its right.
  const std::vector<WindowRect> displays{laptop, {1366, 0, 1920, 1080}};
  const RestoreCase& c = GetParam();
  const auto choice =
      WindowPlacement::choose(portrait, std::nullopt, WindowPlacement::Remembered{c.remembered, false}, displays);
  EXPECT_EQ(choice.restored, c.restored);
  if (c.restored) {
    EXPECT_EQ(choice.size, glm::ivec2(c.remembered.width, c.remembered.height));
    EXPECT_EQ(choice.position, glm::ivec2(c.remembered.x, c.remembered.y));
  } else {
    // A fresh fit on the first display instead.
    expectFitsWithItsFrame(choice, laptop);
    EXPECT_EQ(choice.size, glm::ivec2(389, 692));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RememberedPlacement,
                         ::testing::Values(RestoreCase{"OnTheLaptop", {200, 68, 389, 692}, true},
                                           RestoreCase{"OnTheMonitor", {1500, 60, 540, 960}, true},
                                           // Left on the big monitor, now unplugged: taller than the laptop.
                                           RestoreCase{"TallerThanTheLaptop", {200, 60, 540, 960}, false},
                                           RestoreCase{"UnderThePanel", {200, 10, 389, 692}, false},
                                           RestoreCase{"HalfOffTheRightEdge", {3100, 60, 389, 692}, false},
                                           RestoreCase{"AcrossTwoDisplays", {1200, 60, 389, 692}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowPlacement, ARememberedFullscreenComesBackWithItsWindowedPlace) {
  const WindowPlacement::Remembered left{{300, 60, 389, 692}, true};
  const auto c = WindowPlacement::choose(portrait, std::nullopt, left, {laptop});
  EXPECT_TRUE(c.restored);
  EXPECT_TRUE(c.fullscreen);
  EXPECT_EQ(c.size, glm::ivec2(389, 692));
}

TEST(WindowPlacement, IsKeptInThePreferenceStoreAndANonsenseSizeIsNotLoaded) {
  testsupport::TempDir dir;
  engine::Prefs::open(dir.path() / "prefs.db");
  EXPECT_FALSE(WindowPlacement::load().has_value()) << "nothing remembered yet";
  const WindowPlacement::Remembered left{{-20, 45, 389, 692}, true};
  WindowPlacement::store(left);
  engine::Prefs::close();
  engine::Prefs::open(dir.path() / "prefs.db");
  EXPECT_EQ(WindowPlacement::load(), left);
  engine::Prefs::setInt("window_width", 0);
  EXPECT_FALSE(WindowPlacement::load().has_value());
  engine::Prefs::setInt("window_width", 389);
  engine::Prefs::deleteKey("window_fullscreen");
  EXPECT_FALSE(WindowPlacement::load().has_value()) << "a placement with a key missing";
  engine::Prefs::close();
}

}  // namespace
