#include "game/ui/HintHandMime.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/LoopType.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTweens.hpp"

namespace game {

void HintHandMime::mime(glm::vec2 direction) {
  direction_ = direction;
  showParts(true);
  // The arrows' picture points right at no rotation.
  const float degrees = std::atan2(direction.y, direction.x) * 180.0f / 3.14159265f;
  for (const auto* arrow : {&firstArrow, &secondArrow})
    if (engine::GameObject* a = arrow->get()) a->transform().setLocalEulerAngles({0.0f, 0.0f, degrees});
  if (gameObject().activeInHierarchy()) glide();
}

void HintHandMime::stopMiming() {
  showParts(false);
  glide_.kill();
}

void HintHandMime::showParts(bool shown) {
  shown_ = shown;
  if (auto* hand = gameObject().getComponent<engine::Image>()) hand->setEnabled(shown);
  for (const auto* arrow : {&firstArrow, &secondArrow})
    if (engine::GameObject* a = arrow->get()) a->setActive(shown);
}

void HintHandMime::onEnable() { glide(); }

void HintHandMime::glide() {
  // Only a hand laid out on the canvas glides (and none is added here: a component made during
  // a teardown would change the object's component list under the teardown's feet).
  auto* found = gameObject().getComponent<engine::RectTransform>();
  if (!found) return;
  engine::RectTransform& rect = *found;
  if (!restKnown_) {
    rest_ = rect.anchoredPosition;
    restKnown_ = true;
  }
  glide_.kill();
  if (!shown_) return;
  if (!direction_) {
    // From the left of the rest to its right and back: a swipe each way, eased like a finger.
    rect.anchoredPosition = rest_ - glm::vec2(reach, 0.0f);
    glide_ = engine::UiTweens::anchorPosX(rect, rest_.x + reach, secondsPerWay)
                 .setEase(engine::Ease::InOutSine)
                 .setLoops(-1, engine::LoopType::Yoyo)
                 // It glides on a level waiting for the player: a few dozen pictures a second do.
                 .setDrawRate(24.0f);
    return;
  }
  // One way only, again and again: the move to make.
  const bool across = std::abs(direction_->x) >= std::abs(direction_->y);
  const glm::vec2 way =
      across ? glm::vec2(direction_->x > 0 ? 1.0f : -1.0f, 0.0f) : glm::vec2(0.0f, direction_->y > 0 ? 1.0f : -1.0f);
  const float travel = across ? reach : verticalReach;
  rect.anchoredPosition = rest_ - way * travel;
  const glm::vec2 to = rest_ + way * travel;
  auto tween = across ? engine::UiTweens::anchorPosX(rect, to.x, secondsPerWay)
                      : engine::UiTweens::anchorPosY(rect, to.y, secondsPerWay);
  glide_ = tween.setEase(engine::Ease::InOutSine).setLoops(-1, engine::LoopType::Restart).setDrawRate(24.0f);
}

void HintHandMime::onDisable() {
  glide_.kill();
  if (!restKnown_) return;
  if (auto* rect = gameObject().getComponent<engine::RectTransform>()) rect->anchoredPosition = rest_;
}

}  // namespace game
