#include "game/scenes/Scenes.hpp"

#include "engine/app/RenderCheckScene.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/GameComponents.hpp"
#include "game/scenes/ComposerScene.hpp"
#include "game/scenes/GameplayScene.hpp"
#include "game/ui/ScreensScene.hpp"

namespace game {

void registerScenes(const SceneOptions& options) {
  registerGameComponents();
  auto& sm = engine::SceneManager::get();
  sm.registerScene("GameplayScene", [] { buildGameplayScene(); });
  sm.registerScene("RenderCheck", [] { engine::buildRenderCheckScene(); });
  sm.registerScene("Composer", [walls = options.composerWalls, edit = options.composerEdit] {
    if (edit)
      buildComposerEditorScene(walls);
    else
      buildComposerScene(walls);
  });
  sm.registerScene("Screens", [] { buildScreensScene(); });
}

const char* startScene() { return "GameplayScene"; }

}  // namespace game
