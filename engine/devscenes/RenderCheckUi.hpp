#pragma once
// The UI part of the developer scene "RenderCheck": one canvas with every kind of widget the
// UI draws (rounded buttons with drop shadows, outlined text, fills, circles, group opacity,
// glyph icons), laid out like the game's screens so that a screenshot shows the look.

namespace engine {

void addUiWidgetsToRenderCheck();

}  // namespace engine
