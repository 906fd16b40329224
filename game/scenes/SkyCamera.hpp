#pragma once
// The camera every scene of the game opens with: tagged as the main camera, drawing the sky
// from its light blue at the top to the pale blue at the horizon, so that a fade between scenes
// opens onto the same colours.

#include "engine/render/Camera.hpp"

namespace game {

engine::Camera* createSkyCamera();

}  // namespace game
