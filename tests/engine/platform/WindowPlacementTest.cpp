// Where the first window opens: fitted to a laptop's 1366x768 screen, restored where it was
// left when that, with its title bar and borders, still fits a display, and not when it no
// longer does; and how a frame is kept on the screen.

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
// Openbox's frame in its default theme: a 20-point title bar, 1-point sides, a 5-point grip.
const WindowPlacement::Frame openbox{20, 1, 5, 1};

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
  // Left by a version that did not keep the frame: room for a 40-point title bar is assumed.
  WindowPlacement::Frame frame{40, 8, 8, 8};
};

class RememberedPlacement : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(RememberedPlacement, IsRestoredOnlyWhereItStillFitsADisplay) {
  // The laptop, and a 1920x1080 monitor to its right.
  const std::vector<WindowRect> displays{laptop, {1366, 0, 1920, 1080}};
  const RestoreCase& c = GetParam();
  const auto choice = WindowPlacement::choose(portrait, std::nullopt,
                                              WindowPlacement::Remembered{c.remembered, false, c.frame}, displays);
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

INSTANTIATE_TEST_SUITE_P(
    Cases, RememberedPlacement,
    ::testing::Values(RestoreCase{"OnTheLaptop", {200, 68, 389, 692}, true},
                      RestoreCase{"OnTheMonitor", {1500, 60, 540, 960}, true},
                      // Left on the big monitor, now unplugged: taller than the laptop.
                      RestoreCase{"TallerThanTheLaptop", {200, 60, 540, 960}, false},
                      RestoreCase{"UnderThePanel", {200, 10, 389, 692}, false},
                      RestoreCase{"HalfOffTheRightEdge", {3100, 60, 389, 692}, false},
                      RestoreCase{"AcrossTwoDisplays", {1200, 60, 389, 692}, false},
                      // With the frame it had: the window's own area alone fits, the
                      // frame does not.
                      RestoreCase{"TitleBarUnderThePanel", {200, 40, 389, 692}, false, openbox},
                      RestoreCase{"TitleBarJustBelowThePanel", {200, 48, 389, 692}, true, openbox},
                      RestoreCase{"GripBelowTheScreen", {200, 48, 389, 716}, false, openbox},
                      RestoreCase{"LeftBorderOffTheScreen", {0, 48, 389, 692}, false, openbox},
                      RestoreCase{"AgainstTheLeftEdge", {1, 48, 389, 692}, true, openbox},
                      RestoreCase{"RightBorderOnTheMonitor", {1000, 48, 366, 692}, false, openbox},
                      // Without a window manager there is no frame.
                      RestoreCase{"UnframedAtTheTopOfTheMonitor", {1366, 0, 540, 960}, true, WindowPlacement::Frame{}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(WindowPlacement, TheFrameLiesAroundTheWindowsOwnArea) {
  EXPECT_EQ(WindowPlacement::framed({200, 48, 389, 692}, openbox), (WindowRect{199, 28, 391, 717}));
  EXPECT_EQ(WindowPlacement::framed({-5, 0, 100, 50}, WindowPlacement::Frame{}), (WindowRect{-5, 0, 100, 50}));
}

struct KeepCase {
  const char* name;
  WindowRect window;
  glm::ivec2 kept;
};

class FrameKeptOnTheLaptop : public ::testing::TestWithParam<KeepCase> {};

TEST_P(FrameKeptOnTheLaptop, MovesTheWindowOnlyAsFarAsItsFrameNeeds) {
  EXPECT_EQ(WindowPlacement::keptOn(GetParam().window, openbox, laptop), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameKeptOnTheLaptop,
                         ::testing::Values(KeepCase{"AlreadyOnIt", {200, 48, 389, 692}, {200, 48}},
                                           // The panel ends at 28; the title bar is 20 high.
                                           KeepCase{"TitleBarUnderThePanel", {200, 30, 389, 692}, {200, 48}},
                                           KeepCase{"TitleBarAboveTheScreen", {478, 0, 405, 720}, {478, 48}},
                                           KeepCase{"OffTheLeft", {-50, 48, 389, 692}, {1, 48}},
                                           // 1366 - 1 - 389 = 976.
                                           KeepCase{"OffTheRight", {1200, 48, 389, 692}, {976, 48}},
                                           // 28 + 740 - 5 - 600 = 163.
                                           KeepCase{"OffTheBottom", {200, 300, 389, 600}, {200, 163}},
                                           // Taller than the screen: the title bar stays on it.
                                           KeepCase{"TallerThanTheScreen", {200, 100, 389, 800}, {200, 48}},
                                           KeepCase{"WiderThanTheScreen", {300, 48, 1500, 600}, {1, 48}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(WindowPlacement, AMissedPlaceIsAskedForAgainWithTheMissTakenBack) {
  // Asked for 480,40, the window landed one border and one title bar further (a manager that
  // placed the frame there): 479,20 puts it at 480,40.
  EXPECT_EQ(WindowPlacement::corrected({480, 40}, {480, 40}, {481, 60}), glm::ivec2(479, 20));
  // Landed short the other way, after one correction already.
  EXPECT_EQ(WindowPlacement::corrected({100, 200}, {99, 180}, {98, 160}), glm::ivec2(101, 220));
  // Where it was wanted: the same request.
  EXPECT_EQ(WindowPlacement::corrected({300, 60}, {300, 60}, {300, 60}), glm::ivec2(300, 60));
}

TEST(WindowPlacement, ARememberedFullscreenComesBackWithItsWindowedPlace) {
  // With room for the usual frame (40 above, 8 below) on the laptop: 68 - 40 = 28, 68 + 692 + 8 = 768.
  const WindowPlacement::Remembered left{{300, 68, 389, 692}, true};
  const auto c = WindowPlacement::choose(portrait, std::nullopt, left, {laptop});
  EXPECT_TRUE(c.restored);
  EXPECT_TRUE(c.fullscreen);
  EXPECT_EQ(c.size, glm::ivec2(389, 692));
}

TEST(WindowPlacement, IsKeptInThePreferenceStoreAndANonsenseSizeIsNotLoaded) {
  testsupport::TempDir dir;
  engine::Prefs::open(dir.path() / "prefs.db");
  EXPECT_FALSE(WindowPlacement::load().has_value()) << "nothing remembered yet";
  const WindowPlacement::Remembered left{{-20, 45, 389, 692}, true, openbox};
  WindowPlacement::store(left);
  engine::Prefs::close();
  engine::Prefs::open(dir.path() / "prefs.db");
  EXPECT_EQ(WindowPlacement::load(), left);
  // A store from before the frame was kept, or with a frame no manager draws: room for the
  // usual frame, 40 above and 8 around.
  const WindowPlacement::Frame usual{40, 8, 8, 8};
  engine::Prefs::setInt("window_frame_top", -3);
  ASSERT_TRUE(WindowPlacement::load().has_value());
  EXPECT_EQ(WindowPlacement::load()->frame, usual);
  engine::Prefs::setInt("window_frame_top", 257);
  EXPECT_EQ(WindowPlacement::load()->frame, usual);
  engine::Prefs::setInt("window_frame_top", 256);
  EXPECT_EQ(WindowPlacement::load()->frame, (WindowPlacement::Frame{256, 1, 5, 1}));
  engine::Prefs::deleteKey("window_frame_right");
  EXPECT_EQ(WindowPlacement::load()->frame, usual);
  EXPECT_EQ(WindowPlacement::load()->rect, left.rect);
  engine::Prefs::setInt("window_width", 0);
  EXPECT_FALSE(WindowPlacement::load().has_value());
  engine::Prefs::setInt("window_width", 389);
  engine::Prefs::deleteKey("window_fullscreen");
  EXPECT_FALSE(WindowPlacement::load().has_value()) << "a placement with a key missing";
  engine::Prefs::close();
}

}  // namespace
