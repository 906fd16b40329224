#pragma once
// Reads the bound framebuffer of the current GL context into top-down RGBA8 rows (GL reads
// bottom-up; PNG files and PixelBuffer go top-down). Alpha is set to 255: what is on screen
// is opaque whatever blending left in the alpha channel.

#include <glm/glm.hpp>

#include "engine/core/PixelBuffer.hpp"

namespace engine {

PixelBuffer readGlFramebuffer(glm::ivec2 size);

}  // namespace engine
