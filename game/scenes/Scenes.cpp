#include "game/scenes/Scenes.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/RenderCheckScene.hpp"
#include "game/GameComponents.hpp"

namespace game {

void registerScenes(const SceneOptions& options) {
  registerGameComponents();
  auto& sm = engine::SceneManager::get();
  sm.registerScene("RenderCheck", [] { engine::buildRenderCheckScene(); });
  (void)options;
}

const char* startScene() { return "GameplayScene"; }

}  // namespace game
