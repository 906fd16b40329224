#pragma once

namespace game {

// Registers every component type of the game with the engine's registry, so that prefab
// files can name them. Idempotent; also registers the engine's own types.
void registerGameComponents();

// One per subsystem, each in its own folder.
void registerPuzzleComponents();
void registerLevelComponents();
void registerUiComponents();
void registerAdsComponents();
void registerRewardsComponents();

}  // namespace game
