#pragma once
// Builds the house of a level from its four wall templates: the body (House/House)
// stretched to the walls, the walls standing on its four faces, the flat roof on top, the
// base and its soft shadow underneath and a chimney on the roof, and the scene's ground
// moved to just under the base. Every board is prepared and hidden and no wall takes input:
// the level flow brings the first one into play on the first tap.
//
// Wall i of the paths faces the camera after i quarter turns of the camera pivot: 1 on the
// -z face, 2 on +x, 3 on +z, 4 on -x. A path that does not load (or does not make a usable
// board) is a content fault: the house of level 1's fixed walls is built instead, with a
// log line. Nothing is built (and the result has no house) when a house part is missing or
// the fallback fails too; a half-built house is taken down again.
//
// The chimney's place is drawn from engine::Random, after the walls' templates are loaded
// and before their boards are prepared.

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace game {

class HouseController;

class HouseAssembly {
 public:
  struct House {
    // The body with its walls in play order; nullptr when no house was built.
    HouseController* controller = nullptr;
    // The resource paths of the walls built (the fallback's when it was used).
    std::vector<std::string> wallPaths;
    // The first wall's board, in cells (width, height): what the camera frames first.
    glm::vec2 firstWallSize{0.0f};
  };

  // Loads the roof, base, shadow and chimney templates; the body's is given.
  explicit HouseAssembly(const engine::Prefab* bodyTemplate);
  // Every part loaded; when not, build makes nothing (and says so once, here).
  bool ready() const { return ready_; }

  // `level` only names the level in log lines; `ground` may be null.
  House build(std::vector<std::string> wallPaths, int level, engine::GameObject* ground) const;

 private:
  const engine::Prefab* body_;
  const engine::Prefab* roof_;
  const engine::Prefab* base_;
  const engine::Prefab* shadow_;
  const engine::Prefab* chimney_;
  bool ready_;
};

}  // namespace game
