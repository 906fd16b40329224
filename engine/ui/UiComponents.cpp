/*
 * Ties the prefab names of the UI components and their fields to the C++ members that hold them,
 * in one function that fills the shared ComponentRegistry.
 */
#include "engine/ui/UiComponents.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

// The strings are the keys written in prefab files, so renaming one breaks the prefabs that use
// it, while a C++ member can be renamed freely. A member without a field() line, such as the
// stateTint of images and labels, gets no prefab key here.
void registerUiComponents() {
  auto& r = ComponentRegistry::get();
  r.add<Canvas>("Canvas")
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("match", &Canvas::match)
      .field("sortingOrder", &Canvas::sortingOrder);
  r.add<RectTransform>("RectTransform")
      .field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta);
  r.add<CanvasGroup>("CanvasGroup")
      .field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  r.add<Image>("Image")
      .field<glm::vec4>("color", &Image::color)
      .field<bool>("raycastTarget", &Image::raycastTarget)
      .field("texture", &Image::texture)
      .field("shape", &Image::shape)
      .field("cornerRadius", &Image::cornerRadius)
      .field("fillMethod", &Image::fillMethod)
      .field("fillAmount", &Image::fillAmount)
      .field("shadow", &Image::shadow)
      .field("shadowColor", &Image::shadowColor)
      .field("shadowOffset", &Image::shadowOffset)
      .field("shadowSoftness", &Image::shadowSoftness);
  // Text inherits color and raycastTarget, so &Text::color is a pointer to a member of a base
  // class. Naming the value type lets it convert to a pointer to a member of Text.
  r.add<Text>("Text")
      .field<glm::vec4>("color", &Text::color)
      .field<bool>("raycastTarget", &Text::raycastTarget)
      .field("text", &Text::text)
      .field("font", &Text::font)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("wrap", &Text::wrap)
      .field("outlineWidth", &Text::outlineWidth)
      .field("outlineColor", &Text::outlineColor)
      .field("shadow", &Text::shadow)
      .field("shadowColor", &Text::shadowColor)
      .field("shadowOffset", &Text::shadowOffset);
  // The key onClick fills the member clickBindings; the names differ, so a search for one misses
  // the other.
  r.add<Button>("Button")
      .field("interactable", &Button::interactable)
      .field("onClick", &Button::clickBindings)
      .field("targetGraphic", &Button::targetGraphic)
      .field("pressedTint", &Button::pressedTint);
}

}  // namespace engine
