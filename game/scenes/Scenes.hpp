#pragma once
// Registers every scene of the game (and the developer scenes) with the scene manager.

#include <string>
#include <vector>

namespace game {

struct SceneOptions {
  // The wall folder the Composer shows ("Walls/4x5").
  std::string composerWalls = "Walls/4x5";
  // The Composer edits the folder's walls one at a time instead of showing them all.
  bool composerEdit = false;
};

void registerScenes(const SceneOptions& options = {});
// The names registerScenes gives, in its order: for checking a name before any runtime exists.
std::vector<std::string> sceneNames();
// The scene the game starts in.
const char* startScene();

}  // namespace game
