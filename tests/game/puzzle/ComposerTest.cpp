// The Composer preview: every wall of a folder built, prepared and showing its painter, and
// one key moving them all.

#include <gtest/gtest.h>

#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "game/puzzle/ComposerController.hpp"
#include "game/scenes/ComposerScene.hpp"
#include "game/scenes/Scenes.hpp"
#include "PuzzleWorld.hpp"

using namespace game;

namespace {

class ComposerPreview : public puzzletest::PuzzleWorld {};

TEST_F(ComposerPreview, ShowsEveryWallOfTheFolderPreparedWithItsPainter) {
  registerScenes(SceneOptions{"Walls/Fixture"});
  engine::SceneManager::get().loadSceneNow("Composer");
  step();

  auto* composer = engine::findObjectOfType<ComposerController>();
  ASSERT_NE(composer, nullptr);
  ASSERT_TRUE(composer->levelParent);
  const auto& children = composer->levelParent->transform().children();
  ASSERT_EQ(children.size(), 3u);
  std::vector<std::string> sources;
  for (auto* child : children) {
    sources.push_back(child->gameObject().prefabSource());
    auto* wall = child->gameObject().getComponent<WallController>();
    ASSERT_NE(wall, nullptr);
    EXPECT_TRUE(wall->prepared()) << child->gameObject().prefabSource();
    ASSERT_TRUE(wall->board->painter);
    EXPECT_TRUE(wall->board->painter->gameObject().activeInHierarchy());
    EXPECT_EQ(wall->board->painter->transform().localScale(), glm::vec3(1.0f)) << "shown without the pop";
  }
  EXPECT_EQ(sources, (std::vector<std::string>{"Walls/Fixture/1", "Walls/Fixture/2", "Walls/Fixture/3"}));
  EXPECT_NE(engine::Camera::main(), nullptr);

  // Every wall sees the camera: each lies inside the picture.
  for (auto* child : children) {
    const glm::vec3 s = engine::Camera::main()->worldToScreenPoint(child->position());
    EXPECT_GT(s.z, 0.0f);
    EXPECT_GT(s.x, 0.0f);
    EXPECT_LT(s.x, static_cast<float>(engine::Screen::width()));
    EXPECT_GT(s.y, 0.0f);
    EXPECT_LT(s.y, static_cast<float>(engine::Screen::height()));
  }

  input->keyPress(engine::Key::Up);
  step();
  EXPECT_EQ(successes.size(), 3u) << "one key moves every previewed painter";
}

TEST_F(ComposerPreview, AnEmptyOrMissingFolderGivesAnEmptyPreviewAndALogLine) {
  engine::LogCapture log;
  buildComposerScene("Walls/Nothing");
  step(2);
  EXPECT_TRUE(log.contains("\"Walls/Nothing\" holds no wall template"));
  auto* composer = engine::findObjectOfType<ComposerController>();
  ASSERT_NE(composer, nullptr);
  EXPECT_EQ(composer->levelParent->transform().childCount(), 0u);
}

}  // namespace
