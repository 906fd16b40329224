// The scene fader on the immediate GUI pass, headless: two drawing passes a frame at 60 Hz,
// the damp 3.25 of every caller, the load asked once at alpha >= 1, the clearing after the
// scene-loaded notification, and the extremes of the damp.

#include <gtest/gtest.h>

#include <ostream>

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/state/Fader.hpp"
#include "game/state/Var.hpp"
#include "support/CaseName.hpp"

using game::Fader;

namespace {

struct StepCase {
  const char* what;
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.what; }
  float alpha;
  bool fadingIn;
  float damp;
  float expected;
};

class FaderSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FaderSteps, MoveAlphaTowardsTheTargetPastEachEnd) {
  const StepCase& c = GetParam();
  EXPECT_NEAR(Fader::step(c.alpha, c.fadingIn, c.damp, 1.0f / 60.0f), c.expected, 1e-5);
}

// 3.25 / 60 = 0.0541667 of the way per pass; targets 1.1 and -0.1.
INSTANTIATE_TEST_SUITE_P(Table, FaderSteps,
                         ::testing::Values(StepCase{"FirstDarkening", 0.0f, false, 3.25f, 0.0595833f},
                                           StepCase{"FirstClearing", 1.0f, true, 3.25f, 0.9404167f},
                                           StepCase{"DampZeroStays", 0.4f, false, 0.0f, 0.4f},
                                           StepCase{"HugeDampJumpsToTheDarkTarget", 0.0f, false, 600.0f, 1.1f},
                                           StepCase{"HugeDampJumpsToTheClearTarget", 1.1f, true, 600.0f, -0.1f}),
                         testsupport::CaseNameOfWhat{});

class FaderRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ui = rt.addSystem(engine::UiSystem::headless());
    engine::SceneManager::get().registerScene("GameplayScene", [this] {
      ++loads;
      engine::GameObject::create("LevelObject");
    });
    engine::SceneManager::get().registerScene("Start", [] {});
    engine::SceneManager::get().loadSceneNow("Start");
    engine::GameObject::create("StartObject");
  }
  Fader* fader() { return engine::findObjectOfType<Fader>(); }

  engine::Runtime rt;
  engine::UiSystem* ui = nullptr;
  int loads = 0;
};

TEST_F(FaderRun, DarkensLoadsOnceAndClearsOverTheNewScene) {
  game::Var::ChangeScene("GameplayScene", {0.05f, 0.05f, 0.05f, 1.0f}, 3.25f);
  ASSERT_NE(fader(), nullptr);
  EXPECT_EQ(fader()->gameObject().name(), "Fader");
  // 44 passes to reach alpha 1 at two passes a frame: the load comes at the end of frame 22.
  rt.step(21);
  EXPECT_EQ(loads, 0);
  ASSERT_EQ(ui->lastGuiDraws().size(), 1u);
  const auto& overlay = ui->lastGuiDraws()[0];
  EXPECT_FLOAT_EQ(overlay.color.r, 0.05f);
  EXPECT_GT(overlay.color.a, 0.9f);
  EXPECT_LT(overlay.color.a, 1.0f);
  rt.step();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(engine::SceneManager::get().findByName("StartObject"), nullptr);
  ASSERT_NE(fader(), nullptr) << "the fader keeps the screen covered across the load";
  EXPECT_TRUE(fader()->isFadeIn);
  // Another 44 passes from just over 1 to 0, then it is gone; the scene was asked for once.
  rt.step(21);
  ASSERT_NE(fader(), nullptr);
  rt.step();
  EXPECT_EQ(fader(), nullptr);
  EXPECT_EQ(loads, 1);
  EXPECT_NE(engine::SceneManager::get().findByName("LevelObject"), nullptr);
}

TEST_F(FaderRun, DampZeroNeverCoversAnythingNorLoads) {
  game::Var::ChangeScene("GameplayScene", {0.05f, 0.05f, 0.05f, 1.0f}, 0.0f);
  rt.step(600);
  EXPECT_EQ(loads, 0);
  ASSERT_NE(fader(), nullptr);
  EXPECT_EQ(fader()->alpha, 0.0f);
  for (const auto& d : ui->lastGuiDraws()) EXPECT_EQ(d.color.a, 0.0f);
}

TEST_F(FaderRun, AHugeDampLoadsAtOnceAndClearsInOneStep) {
  game::Var::ChangeScene("GameplayScene", {0.05f, 0.05f, 0.05f, 1.0f}, 1000.0f);
  rt.step();
  EXPECT_EQ(loads, 1);
  ASSERT_NE(fader(), nullptr);
  rt.step();
  EXPECT_EQ(fader(), nullptr);
}

TEST_F(FaderRun, AFaderThatIsNotStartedDrawsNothingAndNeverMoves) {
  auto* f = engine::GameObject::create("Fader")->addComponent<Fader>();
  f->fadeDamp = 3.25f;
  f->fadeScene = "GameplayScene";
  rt.step(60);
  EXPECT_EQ(f->alpha, 0.0f);
  EXPECT_TRUE(ui->lastGuiDraws().empty());
  EXPECT_EQ(loads, 0);
}

TEST_F(FaderRun, AnySceneLoadedNotificationTurnsALiveFaderToClearing) {
  game::Var::ChangeScene("GameplayScene", {0.05f, 0.05f, 0.05f, 1.0f}, 3.25f);
  rt.step(5);
  ASSERT_FALSE(fader()->isFadeIn);
  engine::SceneManager::get().sceneLoaded("SomethingElse");
  EXPECT_TRUE(fader()->isFadeIn);
  rt.step(60);
  EXPECT_EQ(fader(), nullptr);
  EXPECT_EQ(loads, 0);
}

// Past 1 on the way in (the target is 1.1) the overlay is drawn fully opaque, never more,
// over the whole screen; it goes on covering it while the fader waits for the new scene.
TEST_F(FaderRun, TheOverlayCoversTheWholeScreenAtFullOpacityPastOne) {
  engine::Screen::setSize(720, 1280);
  game::Var::ChangeScene("GameplayScene", {0.05f, 0.05f, 0.05f, 1.0f}, 1000.0f);
  // The frame's first pass jumps to 1.1 and asks for the scene; its second draws at 1.1.
  rt.step();
  ASSERT_NE(fader(), nullptr);
  EXPECT_GT(fader()->alpha, 1.0f);
  ASSERT_FALSE(ui->lastGuiDraws().empty());
  const auto& overlay = ui->lastGuiDraws()[0];
  EXPECT_FLOAT_EQ(overlay.color.a, 1.0f);
  EXPECT_EQ(overlay.rect.min, glm::vec2(0.0f));
  EXPECT_EQ(overlay.rect.size, glm::vec2(720.0f, 1280.0f));
}

}  // namespace
