#pragma once
// The text form of prefab documents lives in the game beside the layout normaliser, so the
// Composer's wall editor writes the same bytes as the content tools; the tools keep their
// own name for it.

#include "game/editor/PrefabText.hpp"

namespace walls {

using PrefabText = game::PrefabText;

}  // namespace walls
