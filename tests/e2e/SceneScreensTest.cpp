// The Screens developer scene and the gameplay scene stack and show the same screens: both
// are loaded as the game registers them, headless, and taken through the menu, play and the
// level-complete screen; at each step the screen on top and the buttons a player can press
// must be the same, and the gameplay scene's own level flow must arrive at the same.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameplayHarness.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/scenes/ScreensScene.hpp"
#include "game/ui/LevelScreens.hpp"
#include "support/CaseName.hpp"

using e2e::Game;
using game::LevelScreens;

namespace {

using Names = std::vector<std::string>;

struct Step {
  const char* what;
  Names shown;  // lowest first
  const char* top;
  Names buttons;  // the objects of the buttons a player can press
};

// What the player sees, typed from the game as it plays: the menu lies under the HUD, the
// skip-wall button is not pressable yet (it waits off the edge for the skip delay) but the pause button is, the menu's
// settings button stops reacting at the first tap, and home, the double reward and NEXT can be pressed once they have
// popped in.
const Step menuStep{"menu", {"Menu", "Gameplay"}, "Gameplay", {"Settings"}};
const Step playStep{"play", {"Gameplay", "Tutorial"}, "Tutorial", {"PauseButton"}};
const Step completeStep{
    "level complete", {"Gameplay", "LevelCompleted"}, "LevelCompleted", {"HomeButton", "DubbleButton", "NextButton"}};

Names shownScreens(const game::ScreenStack& stack) {
  Names out;
  for (const std::string& name : stack.names())
    if (stack.isShown(name)) out.push_back(name);
  return out;
}

Names pressable(const game::ScreenStack& stack) {
  Names out;
  for (engine::Button* b : stack.clickableButtons()) out.push_back(b->gameObject().name());
  return out;
}

void expectStep(const LevelScreens& screens, const Step& step) {
  SCOPED_TRACE(step.what);
  EXPECT_EQ(shownScreens(screens.stack()), step.shown);
  EXPECT_EQ(screens.stack().top(), step.top);
  EXPECT_EQ(pressable(screens.stack()), step.buttons);
}

LevelScreens* loadScene(const char* scene) {
  engine::SceneManager::get().loadSceneNow(scene);
  auto* screens = engine::findObjectOfType<LevelScreens>();
  EXPECT_NE(screens, nullptr) << scene << " has no LevelScreens";
  return screens;
}

class SceneScreens : public ::testing::TestWithParam<const char*> {
 protected:
  testsupport::TempDir data;
};

TEST_P(SceneScreens, MenuPlayAndLevelCompleteShowTheSameScreens) {
  Game g(data.path());
  LevelScreens* screens = loadScene(GetParam());
  ASSERT_NE(screens, nullptr);
  // The Screens scene's timeline makes the same calls as below; here the test makes them.
  if (engine::GameObject* timeline = engine::SceneManager::get().findByName(game::screensTimeline))
    engine::destroy(timeline);
  g.step();

  // Drawn, and hit by the pointer, in this order, lowest first; each popup over the catcher
  // that keeps presses from everything beneath it.
  const Names order{"Menu",          "Gameplay",  "Tutorial",         "LevelCompleted",
                    "SettingsLayer", "ExitLayer", "AndroidRateLayer", "PausePopup"};
  EXPECT_EQ(screens->stack().names(), order);
  Names drawn;
  for (engine::Transform* child : screens->transform().children()) drawn.push_back(child->gameObject().name());
  EXPECT_EQ(drawn, (Names{"Menu", "Gameplay", "Tutorial", "LevelCompleted", "SettingsLayer Blocker", "SettingsLayer",
                          "ExitLayer Blocker", "ExitLayer", "AndroidRateLayer Blocker", "AndroidRateLayer",
                          "PausePopup Blocker", "PausePopup"}));

  struct Change {
    std::function<void()> call;
    double seconds;  // waited after the call
    const Step& expected;
  } changes[] = {
      {[] {}, 0.5, menuStep},
      {[screens] {
         screens->leaveMenu();
         screens->showHint(0.0f);
       },
       0.5, playStep},
      {[screens] { screens->showLevelComplete(); }, 2.1, completeStep},
  };
  for (const Change& c : changes) {
    c.call();
    g.seconds(c.seconds);
    expectStep(*screens, c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneScreens, ::testing::Values("GameplayScene", "Screens"),
                         [](const auto& p) { return testsupport::caseName(p.param); });

// The real level flow of the gameplay scene arrives at the same steps.
TEST(SceneScreensInPlay, TheLevelFlowShowsWhatTheScreensSceneShows) {
  testsupport::TempDir data;
  Game g(data.path());
  g.load();
  g.step();
  LevelScreens* screens = g.gc().screens.get();
  ASSERT_NE(screens, nullptr);
  g.seconds(0.5);
  expectStep(*screens, menuStep);

  g.click(g.scenePoint());
  g.seconds(0.5);
  expectStep(*screens, playStep);

  g.playLevel();
  ASSERT_TRUE(g.gc().levelCompleted);
  g.seconds(2.1);
  expectStep(*screens, completeStep);
}

}  // namespace
