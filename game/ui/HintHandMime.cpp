#include "game/ui/HintHandMime.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/LoopType.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTweens.hpp"

namespace game {

void HintHandMime::onEnable() {
  engine::RectTransform& rect = engine::RectTransform::of(gameObject());
  if (!restKnown_) {
    rest_ = rect.anchoredPosition;
    restKnown_ = true;
  }
  // From the left of the rest to its right and back: a swipe each way, eased like a finger.
  rect.anchoredPosition = rest_ - glm::vec2(reach, 0.0f);
  glide_.kill();
  glide_ = engine::UiTweens::anchorPosX(rect, rest_.x + reach, secondsPerWay)
               .setEase(engine::Ease::InOutSine)
               .setLoops(-1, engine::LoopType::Yoyo);
}

void HintHandMime::onDisable() {
  glide_.kill();
  if (restKnown_) engine::RectTransform::of(gameObject()).anchoredPosition = rest_;
}

}  // namespace game
