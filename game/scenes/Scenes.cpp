#include "game/scenes/Scenes.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"

namespace game {

void registerScenes(const SceneOptions& options) {
  (void)options;
  auto& sm = engine::SceneManager::get();
  (void)sm;
}

const char* startScene() { return "GameplayScene"; }

}  // namespace game
