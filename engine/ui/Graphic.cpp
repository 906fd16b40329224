/*
 * Both methods go through RectTransform::of, so asking for the rectangle adds a missing one.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

RectTransform& Graphic::rectTransform() { return RectTransform::of(gameObject()); }

void Graphic::awake() { RectTransform::of(gameObject()); }

}  // namespace engine
