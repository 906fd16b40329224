#pragma once
// The real game, headless: the same systems and scenes as `coatwork --headless`, a data
// folder of its own, and helpers that play with mouse drags.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/ads/SimulatedAdNetwork.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/kit/Pluvo.hpp"
#include "game/level/Autoplay.hpp"
#include "game/level/GameplayController.hpp"
#include "game/level/HouseController.hpp"
#include "game/level/WallCatalogue.hpp"
#include "game/puzzle/BoardController.hpp"
#include "game/puzzle/Solver.hpp"
#include "game/puzzle/TileController.hpp"
#include "game/puzzle/WallController.hpp"
#include "game/rewards/coin_manager.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/ui/LevelScreens.hpp"
#include "game/ui/UILevelCompleted.hpp"
#include "support/TestRuntime.hpp"

namespace e2e {

// The network is always there for the game's runs: the machine's own must not decide a test.
class OnlineReachability final : public engine::NetworkReachability {
 public:
  bool isReachable() override { return true; }
};

// No browser is started by a test: the addresses the game opens are kept here.
class RecordingUrlOpener final : public engine::UrlOpener {
 public:
  bool open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class Game {
 public:
  // A seed of nullopt lets the game draw its own, as a launch without --seed does.
  explicit Game(const std::filesystem::path& dataDir, std::optional<std::uint64_t> seed = 7,
                engine::AdFill ads = engine::AdFill::Always, bool offline = false) {
    engine::AppConfig config;
    config.headless = true;
    config.dataDir = dataDir.string();
    config.seed = seed;
    config.ads = ads;
    config.reachability = std::make_shared<OnlineReachability>();
    config.offline = offline;  // as --offline: wins over the reachability above
    config.urlOpener = browser;
    runtime = engine::Application::create(config);
    input = engine::Application::scriptedInput(*runtime);
    game::registerScenes();
  }
  ~Game() {
    runtime.reset();
    engine::Prefs::close();
  }

  void load() { engine::SceneManager::get().loadSceneNow("GameplayScene"); }
  void step(int frames = 1) { runtime->step(frames); }
  void seconds(double s) { runtime->runFor(s); }

  game::GameplayController& gc() {
    auto* c = engine::findObjectOfType<game::GameplayController>();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  game::WallController& wall(int i) { return *gc().house->walls[static_cast<std::size_t>(i)]; }

  // A spot of the screen with no UI over it, where the autoplay drags too.
  glm::vec2 scenePoint() const { return game::Autoplay::scenePoint(); }

  void click(glm::vec2 at) {
    input->mouseDown(at, 0);
    input->mouseUp(at, 2);
    step(4);
  }

  // Presses and lets go of a key, then lets two frames run.
  void press(engine::Key key) {
    input->keyPress(key);
    step(2);
  }

  // One swipe of 48 px (0.3 inch at the fallback 160 dpi) over four frames.
  void swipe(game::MOVE_SIDE side) {
    glm::vec2 d(0.0f);
    if (side == game::RIGHT) d = {48, 0};
    if (side == game::LEFT) d = {-48, 0};
    if (side == game::UP) d = {0, 48};
    if (side == game::DOWN) d = {0, -48};
    const glm::vec2 from = scenePoint();
    step(input->mouseDrag(from, from + d, 4));
  }

  std::optional<game::MOVE_SIDE> nextMove(game::WallController& w) {
    const game::MOVE_SIDE side = game::Autoplay::nextMove(w);
    if (side == game::UNKNOWN) return std::nullopt;
    return side;
  }

  // Paints wall `i` with swipes, waiting for every slide to end.
  void paintWall(int i, int maxMoves = 80) {
    game::WallController& w = wall(i);
    for (int n = 0; n < maxMoves && !w.isFullyPainted; ++n) {
      while (w.board->painterIsMovingNow) step();
      auto move = nextMove(w);
      ASSERT_TRUE(move.has_value()) << "wall " << i << " cannot be finished";
      swipe(*move);
      while (w.board->painterIsMovingNow) step();
    }
    ASSERT_TRUE(w.isFullyPainted) << "wall " << i;
  }

  // Plays the whole level from the first tap; returns with the level just completed.
  void playLevel() {
    if (!gc().levelStarted) {
      click(scenePoint());
      seconds(0.5);
    }
    for (int i = 0; i < 4; ++i) {
      // Wait for the turn to bring the wall into play.
      for (int f = 0; f < 600 && !wall(i).canPaint && !wall(i).isFullyPainted; ++f) step();
      seconds(0.45);  // the painter pops in
      paintWall(i);
      step(2);
    }
  }

  // Loads the level, plays it and waits while the level-complete screen's buttons pop in
  // (2.5 s); returns that screen.
  game::UILevelCompleted* playToCompleteScreen() {
    load();
    step();
    playLevel();
    seconds(2.5);
    auto* screens = engine::findObjectOfType<game::LevelScreens>();
    EXPECT_NE(screens, nullptr);
    return screens ? screens->levelCompleteScreen() : nullptr;
  }

  std::shared_ptr<RecordingUrlOpener> browser = std::make_shared<RecordingUrlOpener>();
  std::unique_ptr<engine::Runtime> runtime;
  engine::ScriptedInput* input = nullptr;
};

// A test of the game in play, with a data folder of its own. What a test may change that
// outlives a runtime is put back after it: the remote configuration, the coin balance and the
// platform the game takes itself to run on.
class PlayTest : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::Device::setPlatform(engine::PlatformKind::Desktop);
    game::Pluvo::resetRemoteConfig();
    game::coin_manager::coin = 0.0f;
  }
  testsupport::TempDir data;
};

// The ad network the game's runs use: simulated, its fill set by Game's `ads`.
inline engine::SimulatedAdNetwork& network() {
  return *dynamic_cast<engine::SimulatedAdNetwork*>(engine::AdsSdk::current());
}

// The middle of a UI object on the screen, where a click presses it.
inline glm::vec2 centreOf(const engine::GameObject& o) {
  auto frame = engine::RectTransform::frameOf(o);
  EXPECT_TRUE(frame.has_value()) << o.name();
  return frame ? frame->screenBounds().center() : glm::vec2(0.0f);
}

// Whether a popup is on the screen.
inline bool shown(const engine::Ref<engine::GameObject>& popup) { return popup && popup->activeInHierarchy(); }

}  // namespace e2e
