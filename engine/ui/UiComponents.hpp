#pragma once
// Registers the UI component types and their prefab fields:
//
//   { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
//     "anchoredPosition": [0, -40], "sizeDelta": [0, 220] }
//   { "type": "Image", "color": [1, 0.6, 0.2, 1], "shape": "roundedRectangle",
//     "cornerRadius": 60, "shadow": true, "fillMethod": "radial360", "fillAmount": 0.25 }
//   { "type": "Text", "text": "LEVEL 1", "fontSize": 72, "alignment": "middleCenter",
//     "outlineWidth": 4 }
//   { "type": "Button", "onClick": [ { "component": "GameplayController", "operation": "didSelectX" } ] }

namespace engine {

void registerUiComponents();

}  // namespace engine
