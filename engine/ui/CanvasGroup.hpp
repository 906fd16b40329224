#pragma once
// Group settings for a UI object and everything below it: the alpha multiplies the colours
// of every graphic below, `interactable` = false makes every button below non-clickable, and
// `blocksRaycasts` = false lets pointers pass through every graphic below (they are then not
// "over the UI"). Nested groups multiply and combine unless ignoreParentGroups is set.

#include "engine/core/Component.hpp"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace engine
