/*
 * Gives the scene manager a build function for each scene name and supplies the name of the
 * starting scene. Registering builds nothing; a builder runs when its function is called.
 */
#include "game/scenes/Scenes.hpp"

#include "engine/app/RenderCheckScene.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/GameComponents.hpp"
#include "game/scenes/ComposerScene.hpp"
#include "game/scenes/GameplayScene.hpp"
#include "game/scenes/LoadingScene.hpp"
#include "game/scenes/MainMenuScene.hpp"
#include "game/ui/ScreensScene.hpp"

namespace game {

void registerScenes(const SceneOptions& options) {
  registerGameComponents();
  auto& sm = engine::SceneManager::get();
  sm.registerScene("LoadingScene", [] { buildLoadingScene(); });
  // payoutmanager loads this scene by the same string, so the two must stay equal.
  sm.registerScene("GameplayScene", [] { buildGameplayScene(); });
  sm.registerScene("mainmenu", [] { buildMainMenuScene(); });
  sm.registerScene("MenuWheel", [] { buildMainMenuScene(true); });
  sm.registerScene("RenderCheck", [] { engine::buildRenderCheckScene(); });
  // The options are copied into the function because the reference, which may be to a default
  // temporary, can be gone when the scene is built.
  sm.registerScene("Composer", [walls = options.composerWalls, edit = options.composerEdit] {
    if (edit)
      buildComposerEditorScene(walls);
    else
      buildComposerScene(walls);
  });
  sm.registerScene("Screens", [] { buildScreensScene(); });
}

const char* startScene() { return "LoadingScene"; }

}  // namespace game
