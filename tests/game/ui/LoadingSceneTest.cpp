// The loading scene as shipped (assets/UI/Loading.json), with the real publisher kit: the
// bar's 2.25 s, the wait for the kit and for the consent popup, and the fade into the
// gameplay scene. Game time only: 60 frames are one second.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/RoutineSystem.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/curl/CurlHttpClient.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/kit/Pluvo.hpp"
#include "game/scenes/GameComponents.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/state/Fader.hpp"
#include "game/ui/LoadingController.hpp"
#include "support/LocalServer.hpp"
#include "support/TestRuntime.hpp"

using namespace engine;
using game::LoadingController;
using game::Pluvo;

namespace {

class LoadingScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Files::setDataDir(dir.path());
    Resources::setRoot(COATWORK_DEFAULT_ASSETS);
    Pluvo::reset();
    HttpClient::install(std::make_unique<CurlHttpClient>());
    rt.addSystem(std::make_unique<ScriptedInput>());
    rt.addSystem(std::make_unique<TweenSystem>());
    rt.addSystem(std::make_unique<RoutineSystem>());
    rt.addSystem(UiSystem::headless());
    game::registerScenes();
    // A stand-in for the gameplay scene that only records that it came.
    SceneManager::get().registerScene("GameplayScene", [this] { ++gameplayLoads; });
  }
  void TearDown() override {
    Pluvo::reset();
    HttpClient::install(nullptr);
    Files::setDataDir(Files::defaultDataDir());
  }

  LoadingController& controller() {
    auto* c = findObjectOfType<LoadingController>();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  game::Fader* fader() { return findObjectOfType<game::Fader>(); }
  void startKit() { Pluvo::init(game::PluvoConfig{}); }

  testsupport::TempDir dir;
  LogCapture log;
  Runtime rt;
  int gameplayLoads = 0;
};

// The frame the bar's 2.25 s end in: 135 frames at 60 Hz. The tween ends after the
// components' update, so the controller sees it in the next frame.
constexpr int barFullFrame = 135;

TEST_F(LoadingScene, TheBarFillsIn2Point25SecondsLinearly) {
  startKit();
  SceneManager::get().loadSceneNow("LoadingScene");
  Image* bar = controller().fill_image.get();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->fillAmount, 0.0f);
  rt.runFor(1.125);
  EXPECT_NEAR(bar->fillAmount, 0.5f, 0.01f);
  EXPECT_EQ(Time::targetFrameRate(), 60);
}

TEST_F(LoadingScene, AKitReadyBeforeTheBarIsFullChangesSceneWhenTheBarIsFull) {
  startKit();  // no configuration address: done after 0.2 s
  SceneManager::get().loadSceneNow("LoadingScene");
  rt.step(barFullFrame);
  ASSERT_TRUE(Pluvo::isInitialized());
  EXPECT_EQ(fader(), nullptr);
  EXPECT_TRUE(controller().ui_loading_finished);
  rt.step();
  ASSERT_NE(fader(), nullptr);
  EXPECT_EQ(fader()->fadeScene, "GameplayScene");
  EXPECT_EQ(fader()->fadeColor, glm::vec4(0.05f, 0.05f, 0.05f, 1.0f));
  EXPECT_FLOAT_EQ(fader()->fadeDamp, 3.25f);
  EXPECT_FALSE(controller().loading);
  // One fade, one load.
  rt.runFor(1.0);
  EXPECT_EQ(gameplayLoads, 1);
  EXPECT_EQ(SceneManager::get().activeSceneName(), "GameplayScene");
}

TEST_F(LoadingScene, AKitStillStartingKeepsTheSceneUntilItIsDone) {
  testsupport::LocalServer server;
  server.neverAnswer();
  std::ofstream(dir.path() / "settings.json") << "{\"configUrl\": \"" << server.configBase() << "\"}";
  startKit();
  SceneManager::get().loadSceneNow("LoadingScene");
  int frames = 0;
  while (!Pluvo::isInitialized() && frames < 600) {
    EXPECT_EQ(fader(), nullptr) << "frame " << frames;
    rt.step();
    ++frames;
  }
  ASSERT_TRUE(Pluvo::isInitialized());
  EXPECT_GT(frames, 300);  // the 5 s download limit
  EXPECT_EQ(fader(), nullptr);
  rt.step();
  EXPECT_NE(fader(), nullptr);
}

TEST_F(LoadingScene, TheConsentPopupOpenHoldsTheSceneUntilItCloses) {
  startKit();
  SceneManager::get().loadSceneNow("LoadingScene");
  GameObject* popup = GameObject::create("[PluvoUI]");
  controller().pluvo_gdpr_ui = popup;
  for (int frame = 0; frame < 240; ++frame) {
    rt.step();
    ASSERT_EQ(fader(), nullptr) << "frame " << frame << ": the scene changes under the open popup";
  }
  EXPECT_TRUE(Pluvo::isInitialized());
  EXPECT_TRUE(controller().ui_loading_finished);
  EXPECT_TRUE(controller().loading);
  popup->setActive(false);
  rt.step();
  EXPECT_NE(fader(), nullptr);
}

TEST_F(LoadingScene, WithoutAProgressBarTheSceneStillWaitsTheBarsTime) {
  startKit();
  SceneManager::get().registerScene("Bare", [] { GameObject::create("Loading")->addComponent<LoadingController>(); });
  SceneManager::get().loadSceneNow("Bare");
  rt.step(barFullFrame - 1);
  EXPECT_EQ(fader(), nullptr);
  rt.step(3);  // a delayed call may land a frame after the tween would have
  EXPECT_NE(fader(), nullptr);
  EXPECT_TRUE(log.contains("fill_image is not set"));
}

}  // namespace
