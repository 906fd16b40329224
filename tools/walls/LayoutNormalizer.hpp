#pragma once
// The normal form of a wall template lives with the layout-editing helpers in the game, so
// the Composer's wall editor saves exactly what this tool writes; the tool's code keeps
// its own name for it.

#include "game/editor/LayoutNormalizer.hpp"

namespace walls {

using LayoutNormalizer = game::LayoutNormalizer;

}  // namespace walls
