#pragma once
// The developer scene "RenderCheck": one screen that shows every kind of thing the renderer
// draws, to look at after a change (run it with --screenshot and open the picture).

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Builds the scene into the active scene (register it as a scene builder).
void buildRenderCheckScene();

// A 4 x 4 atlas of flat swatches, `swatch` pixels each, as bottom-up RGBA rows. colors[0] is
// the lower-left swatch, then left to right and upwards: the swatch of column c and row r
// (from the bottom) is selected by texture offset (c / 4, r / 4) and scale (0.25, 0.25).
std::vector<std::uint8_t> makeSwatchAtlas(const std::array<glm::u8vec4, 16>& colors, int swatch);

}  // namespace engine
