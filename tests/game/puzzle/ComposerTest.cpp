// The Composer preview: every wall of a folder built, prepared and showing its painter, and
// one key moving them all.

#include <gtest/gtest.h>

#include "PuzzleWorld.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "game/editor/ComposerEditor.hpp"
#include "game/puzzle/ComposerController.hpp"
#include "game/scenes/ComposerScene.hpp"
#include "game/scenes/Scenes.hpp"

using namespace game;

namespace {

// Builds the Composer scene over a folder of walls and looks up what it created, either the
// preview's ComposerController or the ComposerEditor. The full folder goes through registerScenes
// and a load by name, the empty one straight through the build functions. Each test steps the
// runtime before it inspects the scene. Key input and the list of successful moves come from
// PuzzleWorld.
class ComposerPreview : public puzzletest::PuzzleWorld {};

TEST_F(ComposerPreview, ShowsEveryWallOfTheFolderPreparedWithItsPainter) {
  // The folder is handed over at registration, because the load below passes nothing but the
  // scene's name.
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
    // Only one frame has run, so a painter still growing in would not have reached full scale yet.
    EXPECT_EQ(wall->board->painter->transform().localScale(), glm::vec3(1.0f)) << "shown without the pop";
  }
  // Comparing the whole list checks the order of the walls as well as their number.
  EXPECT_EQ(sources, (std::vector<std::string>{"Walls/Fixture/1", "Walls/Fixture/2", "Walls/Fixture/3"}));
  EXPECT_NE(engine::Camera::main(), nullptr);

  // Every wall sees the camera: each lies inside the picture.
  for (auto* child : children) {
    // The point tested is the wall's own position in screen coordinates; a positive z keeps a wall
    // behind the camera from passing.
    const glm::vec3 s = engine::Camera::main()->worldToScreenPoint(child->position());
    EXPECT_GT(s.z, 0.0f);
    EXPECT_GT(s.x, 0.0f);
    EXPECT_LT(s.x, static_cast<float>(engine::Screen::width()));
    EXPECT_GT(s.y, 0.0f);
    EXPECT_LT(s.y, static_cast<float>(engine::Screen::height()));
  }

  input->keyPress(engine::Key::Up);
  step();
  // The success event is shared by all boards, so each painter that moves adds one entry. Up must
  // therefore be a possible first move on all three fixture walls.
  EXPECT_EQ(successes.size(), 3u) << "one key moves every previewed painter";
}

TEST_F(ComposerPreview, AnEmptyOrMissingFolderGivesAnEmptyPreviewAndALogLine) {
  // The capture starts before the scene is built, so that a line logged during the build is
  // caught.
  engine::LogCapture log;
  buildComposerScene("Walls/Nothing");
  step(2);
  EXPECT_TRUE(log.contains("\"Walls/Nothing\" holds no wall template"));
  auto* composer = engine::findObjectOfType<ComposerController>();
  ASSERT_NE(composer, nullptr);
  // The controller and its parent object still exist for an empty folder; only the children are
  // missing.
  EXPECT_EQ(composer->levelParent->transform().childCount(), 0u);
}

TEST_F(ComposerPreview, TheEditorOpensTheFirstWallAndOffersOnlyTemplatesWithAFootprint) {
  // The second option selects the editor; left out, as in the first test, the same scene name
  // gives the preview.
  registerScenes(SceneOptions{"Walls/Fixture", true});
  engine::SceneManager::get().loadSceneNow("Composer");
  step(2);
  auto* editor = engine::findObjectOfType<ComposerEditor>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(engine::findObjectOfType<ComposerController>(), nullptr) << "the editor instead of the preview";
  ASSERT_NE(editor->edit(), nullptr) << editor->status();
  EXPECT_EQ(editor->edit()->path(), "Walls/Fixture/1");
  EXPECT_EQ(editor->walls(), (std::vector<std::string>{"Walls/Fixture/1", "Walls/Fixture/2", "Walls/Fixture/3"}));
  // Fixtures/Shrub has no HouseObjectInfo: no fixture of a wall.
  EXPECT_EQ(editor->fixtures(), (std::vector<std::string>{"Fixtures/Block_1x1", "Fixtures/Block_2x1"}));
  ASSERT_NE(editor->wall(), nullptr);
  EXPECT_TRUE(editor->wall()->prepared());
  // The wall is prepared as for play, yet painting stays off so that a click meant for editing
  // does not move the painter.
  EXPECT_FALSE(editor->wall()->canPaint) << "the editor's clicks are no swipes";
  EXPECT_EQ(editor->cursor(), (GridCell{0, 0})) << "the cursor starts on the start";
}

TEST_F(ComposerPreview, TheEditorOnAnEmptyFolderSaysSo) {
  engine::LogCapture log;
  buildComposerEditorScene("Walls/Nothing");
  step(2);
  auto* editor = engine::findObjectOfType<ComposerEditor>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->edit(), nullptr);
  EXPECT_TRUE(log.contains("\"Walls/Nothing\" holds no wall template"));
  ASSERT_TRUE(editor->statusText);
  // The message must reach the screen as well as the log, word for word.
  EXPECT_EQ(editor->statusText->text, "\"Walls/Nothing\" holds no wall template");
  // No wall is open here, so save has to cope with edit() being null, and the scene must survive
  // another frame afterwards.
  editor->save();  // nothing to save: nothing happens
  step();
}

}  // namespace
