#pragma once

namespace game {

// Registers the component types of game/editor with the engine's registry, each with the fields
// its prefabs may set. Called once, from registerGameComponents (game/scenes).
void registerEditorComponents();

}  // namespace game
