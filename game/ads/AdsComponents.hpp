#pragma once

namespace game {

// Registers the component types of game/ads with the engine's registry, each with the fields
// its prefabs may set. Called once, from registerGameComponents (game/scenes).
void registerAdsComponents();

}  // namespace game
