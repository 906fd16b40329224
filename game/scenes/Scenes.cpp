/*
 * Ties each scene name to the function that builds it and hands the pairs to the scene manager.
 * One table feeds both registration and the name list, so the two agree in names and order. The
 * game's components are registered before the scenes.
 */
#include "game/scenes/Scenes.hpp"

#include <functional>

#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/devscenes/RenderCheckScene.hpp"
#include "game/scenes/ComposerScene.hpp"
#include "game/scenes/GameComponents.hpp"
#include "game/scenes/GameplayScene.hpp"
#include "game/scenes/LoadingScene.hpp"
#include "game/scenes/MainMenuScene.hpp"
#include "game/scenes/ScreensScene.hpp"
#include "game/ui/MenuScreens.hpp"

namespace game {

namespace {

struct SceneEntry {
  const char* name;
  std::function<void()> build;
};

// Builds a fresh table at each call without running a builder. The Composer row captures copies of
// its options, so its builder stays valid after the caller's options are gone.
std::vector<SceneEntry> sceneTable(const SceneOptions& options) {
  return {
      {"LoadingScene", [] { buildLoadingScene(); }},
      {"GameplayScene", [] { buildGameplayScene(); }},
      {"mainmenu", [] { buildMainMenuScene(); }},
      {"MenuWheel", [] { buildMainMenuScene(MenuScreens::wheel); }},
      {"MenuPayout", [] { buildMainMenuScene(MenuScreens::payoutSelection); }},
      {"MenuCashOut", [] { buildMainMenuScene(MenuScreens::payoutPanel); }},
      {"RenderCheck", [] { engine::buildRenderCheckScene(); }},
      {"Composer",
       [walls = options.composerWalls, edit = options.composerEdit] {
         if (edit)
           buildComposerEditorScene(walls);
         else
           buildComposerScene(walls);
       }},
      {"Screens", [] { buildScreensScene(); }},
  };
}

}  // namespace

void registerScenes(const SceneOptions& options) {
  registerGameComponents();
  auto& sm = engine::SceneManager::get();
  // The loop keeps the returned table alive until it ends, and nothing reads a row again, so its
  // builder can be moved out.
  for (auto& scene : sceneTable(options)) sm.registerScene(scene.name, std::move(scene.build));
}

std::vector<std::string> sceneNames() {
  std::vector<std::string> names;
  // Default options are enough here: they change what the Composer builds, not the names.
  for (const auto& scene : sceneTable({})) names.emplace_back(scene.name);
  return names;
}

// Must match a name in sceneTable.
const char* startScene() { return "LoadingScene"; }

}  // namespace game
