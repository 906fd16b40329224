#pragma once

namespace game {

// Registers every component type of the game with the engine's registry, so that prefab
// files can name them: each subsystem's own (register...Components in its folder) and the
// engine's. Idempotent.
void registerGameComponents();

}  // namespace game
