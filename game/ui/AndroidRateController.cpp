/*
 * Runs the rate popup's entrance and records which star is chosen. animate resets the scales,
 * wires the star clicks, queues the entrance tweens and preselects the first star; later clicks
 * arrive in pressedStar, which updates selectedStars and the visible faces. The entrance runs
 * after animate has returned, so its callback goes through a Ref and checks it.
 */
#include "game/ui/AndroidRateController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "game/state/PluvoConfigAccess.hpp"
#include "game/ui/AndroidRateButtonHelper.hpp"
#include "game/ui/StarScript.hpp"

namespace game {

namespace {

engine::Tween pop(engine::Transform& t, float to) {
  return engine::Tween::scale(t, to, AndroidRateController::popSeconds).setEase(engine::Ease::OutElastic, 1.0f, 0.65f);
}

}  // namespace

AndroidRateController::AndroidRateController() {
  defineOperation("animate", [this] { animate(); });
}

void AndroidRateController::animate() {
  engine::GameObject* panel = popup.get();
  if (!panel) {
    engine::Log::warning("ui", "rate popup \"" + gameObject().name() + "\": popup is not set");
    return;
  }
  // Tweens left from an earlier call are stopped before the scales are zeroed; otherwise they
  // would go on writing to the same transforms.
  engine::Tween::killTarget(&panel->transform(), false);
  panel->transform().setLocalScale(glm::vec3(0.0f));
  if (closeButton) {
    engine::Tween::killTarget(&closeButton->transform(), false);
    closeButton->transform().setLocalScale(glm::vec3(0.0f));
  }
  engine::Tween::killById(starTweenId, false);

  for (const auto& star : stars) {
    if (!star) continue;
    star->transform().setLocalScale(glm::vec3(0.0f));
    if (auto* button = star->getComponent<engine::Button>()) {
      engine::Ref<engine::Button> ref(button);
      // Removing the handler first keeps one subscription per star when animate is called again.
      button->onClick.remove(this, "pressedStar");
      button->onClick.add(this, "pressedStar", [this, ref] {
        if (engine::Button* b = ref.get()) pressedStar(*b, true);
      });
    }
  }

  engine::Ref<AndroidRateController> self(this);
  // The stars are queued only when the panel's pop ends, so their delays count from there. The
  // third star, i = 2, waits 0.05 * 2 = 0.1 s and starts about 0.6 s after the call.
  engine::Sequence::create(*panel).append(pop(panel->transform(), 1.0f)).appendCallback([self] {
    AndroidRateController* c = self.get();
    if (!c) return;
    for (std::size_t i = 0; i < c->stars.size(); ++i) {
      engine::GameObject* star = c->stars[i].get();
      if (!star) continue;
      engine::Sequence::create(*star)
          .appendInterval(starStaggerSeconds * static_cast<float>(i))
          .append(pop(star->transform(), starScale))
          .setId(starTweenId);
    }
  });
  if (engine::Button* close = closeButton.get())
    engine::Sequence::create(close->gameObject())
        .appendInterval(PluvoConfigAccess::GetAndroidRatePopupCloseDelay())
        .append(pop(close->transform(), 1.0f));

  // Preselects without touching the rate button or the star faces, so selectedStars is set even if
  // the player never presses a star.
  if (!stars.empty() && stars.front())
    if (auto* first = stars.front()->getComponent<engine::Button>()) pressedStar(*first, false);
}

// A star without a StarScript leaves the earlier choice as it was. With animate false only
// selectedStars changes.
void AndroidRateController::pressedStar(engine::Button& button, bool animate) {
  auto* chosen = button.gameObject().getComponent<StarScript>();
  if (!chosen) {
    engine::Log::warning("ui", "rate popup: star \"" + button.gameObject().name() + "\" has no StarScript");
    return;
  }
  selectedStars = chosen->index;
  if (!animate) return;
  if (engine::Button* rate = rateButton.get()) {
    rate->interactable = true;
    if (auto* face = rate->gameObject().getComponent<AndroidRateButtonHelper>()) face->refreshState(true);
  }
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (!stars[i]) continue;
    // The position counts from 0 and the star's index from 1: index 3 lights positions 0, 1 and 2.
    if (auto* s = stars[i]->getComponent<StarScript>()) s->refreshState(static_cast<int>(i) < chosen->index);
  }
}

}  // namespace game
