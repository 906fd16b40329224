#include "game/ui/HintHandMime.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/LoopType.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTweens.hpp"

namespace game {

void HintHandMime::onEnable() {
  // Only a hand laid out on the canvas glides (and none is added here: a component made during
  // a teardown would change the object's component list under the teardown's feet).
  auto* found = gameObject().getComponent<engine::RectTransform>();
  if (!found) return;
  engine::RectTransform& rect = *found;
  if (!restKnown_) {
    rest_ = rect.anchoredPosition;
    restKnown_ = true;
  }
  // From the left of the rest to its right and back: a swipe each way, eased like a finger.
  rect.anchoredPosition = rest_ - glm::vec2(reach, 0.0f);
  glide_.kill();
  glide_ = engine::UiTweens::anchorPosX(rect, rest_.x + reach, secondsPerWay)
               .setEase(engine::Ease::InOutSine)
               .setLoops(-1, engine::LoopType::Yoyo)
               // It glides on a level waiting for the player: a few dozen pictures a second do.
               .setDrawRate(24.0f);
}

void HintHandMime::onDisable() {
  glide_.kill();
  if (!restKnown_) return;
  if (auto* rect = gameObject().getComponent<engine::RectTransform>()) rect->anchoredPosition = rest_;
}

}  // namespace game
