#pragma once

namespace game {

// Registers the component types of game/level with the engine's registry, each with the fields
// its prefabs may set. Called once, from registerGameComponents (game/scenes).
void registerLevelComponents();

}  // namespace game
