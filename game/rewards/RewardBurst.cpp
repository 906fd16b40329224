/*
 * Builds a ring of UI images on each enable and leaves their flight to tweens, so there is no
 * per-frame code here. Faded pieces are not removed when the tweens end; the next enable destroys
 * them before it builds new ones.
 */
#include "game/rewards/RewardBurst.hpp"

#include <cmath>
#include <random>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

namespace {
constexpr const char* pieceName = "BurstPiece";
}

int RewardBurst::pieces() const {
  int n = 0;
  for (const auto& piece : pieces_)
    if (piece) ++n;
  return n;
}

void RewardBurst::onEnable() {
  for (const auto& piece : pieces_)
    if (engine::GameObject* o = piece.get()) engine::destroy(o);
  pieces_.clear();
  // Reseeding on each enable repeats the same burst. The order of the draws is part of the look: a
  // nonzero spin takes one more per piece and so shifts the pieces after it.
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int i = 0; i < count; ++i) {
    auto* piece = engine::GameObject::create(pieceName);
    pieces_.push_back(piece);
    piece->transform().setParent(&transform(), false);
    auto& rect = engine::RectTransform::of(*piece);
    // With size 90 and variation 0.3 this ranges from 63 to 117.
    const float s = size * (1.0f + sizeVariation * (2.0f * unit(random) - 1.0f));
    rect.sizeDelta = {s, s};
    auto* image = piece->addComponent<engine::Image>();
    image->texture = texture;
    image->color = color;
    image->raycastTarget = false;
    // Evenly round the circle, each a little off its place.
    const float angle = 6.2831853f * (static_cast<float>(i) + 0.7f * unit(random)) / static_cast<float>(count);
    const float reach = distance * (0.55f + 0.45f * unit(random));
    const glm::vec3 end(std::cos(angle) * reach, std::sin(angle) * reach + rise, 0.0f);
    piece->transform().setLocalScale(glm::vec3(startScale));
    engine::Tween::localMove(piece->transform(), end, seconds).setEase(engine::Ease::OutCubic);
    engine::Tween::scale(piece->transform(), 1.0f, seconds).setEase(engine::Ease::OutQuad);
    if (spin != 0.0f)
      engine::Tween::localRotateBy(piece->transform(), {0.0f, 0.0f, spin * (2.0f * unit(random) - 1.0f)}, seconds)
          .setEase(engine::Ease::OutQuad);
    engine::Tween::to(
        *image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, 0.0f, seconds)
        .setEase(engine::Ease::InQuad);
  }
}

}  // namespace game
