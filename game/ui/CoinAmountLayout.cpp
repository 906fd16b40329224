/*
 * Centres a coin and its amount as one pair by measuring both widths and offsetting each from the
 * holder's middle.
 */
#include "game/ui/CoinAmountLayout.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace game {

void CoinAmountLayout::layout() {
  engine::GameObject* c = coin.get();
  engine::Text* t = amount.get();
  if (!c || !t) return;
  const float coinWidth = engine::RectTransform::of(*c).sizeDelta.x;
  const float textWidth = t->preferredSize().x;
  const float total = coinWidth + gap + textWidth;
  // Both hang from the holder's centre line: the coin's centre, then the text's.
  engine::RectTransform& coinRect = engine::RectTransform::of(*c);
  coinRect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  coinRect.pivot = {0.5f, 0.5f};
  // With a coin of 40, a gap of 16 and a text of 100, total is 156: the coin's centre lands at -58
  // and the text's at 28, leaving -38 to -22 as the gap.
  coinRect.anchoredPosition.x = -total * 0.5f + coinWidth * 0.5f;
  engine::RectTransform& textRect = engine::RectTransform::of(t->gameObject());
  textRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  textRect.pivot = {0.5f, 0.5f};
  // With stretched anchors, 0 makes the rectangle as wide as the holder.
  textRect.sizeDelta.x = 0.0f;
  textRect.anchoredPosition.x = total * 0.5f - textWidth * 0.5f;
}

}  // namespace game
