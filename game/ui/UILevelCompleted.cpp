/*
 * Plays the level-complete screen's entrance and fills in its results. Enabling the screen puts
 * the HUD's skip-wall button away and disabling it brings the button back. animate() starts the
 * button pops, the ribbon drop and the confetti, while showResult() writes the labels, badge and
 * stars; neither calls the other, so the screen's owner has to call both. Parts that are not set
 * are skipped and the rest goes on.
 */
#include "game/ui/UILevelCompleted.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/ui/NextButtonScript.hpp"

namespace game {

UILevelCompleted::UILevelCompleted() {
  defineOperation("animate", [this] { animate(); });
}

void UILevelCompleted::onEnable() {
  if (engine::GameObject* button = skipbutton.get()) {
    button->setActive(false);
  } else {
    engine::Log::warning("ui", "level-complete screen \"" + gameObject().name() + "\": skipbutton is not set");
  }
  if (hideBannerHook) hideBannerHook();
}

void UILevelCompleted::onDisable() {
  // Leaving the scene tears the HUD down as well; nothing to give back then.
  if (gameObject().destroyQueued()) return;
  if (engine::GameObject* button = skipbutton.get()) button->setActive(true);
}

void UILevelCompleted::animate() {
  const std::string who = "level-complete screen \"" + gameObject().name() + "\"";

  // The buttons pop in one after another, the next button first in the order but a second
  // later than the rest, so the double reward and home are seen before it.
  std::vector<engine::Button*> buttons;
  if (engine::Button* next = nextButton.get()) {
    buttons.push_back(next);
  } else {
    engine::Log::warning("ui", who + ": nextButton is not set");
  }
  if (engine::Button* dubble = dubbleButton.get()) buttons.push_back(dubble);
  if (engine::Button* homeB = homeButton.get()) buttons.push_back(homeB);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    engine::Button* button = buttons[i];
    const bool isNext = button == nextButton.get();
    engine::Transform& t = button->transform();
    // Shrunk to nothing at once, so the button is not seen during its wait.
    // PrimaryButton::reachable() turns down a button without size, so Enter cannot press it before
    // it pops in either.
    t.setLocalScale(glm::vec3(0.0f));
    // Stays empty for the other buttons, whose callback then does nothing. It is a Ref because the
    // callback runs after the wait and the pop, when the script may be gone.
    engine::Ref<NextButtonScript> script;
    if (isNext) {
      script = button->gameObject().getComponent<NextButtonScript>();
      if (!script) engine::Log::warning("ui", who + ": the next button has no NextButtonScript; it will not pulse");
    }
    // i counts only the buttons that are set, so a missing one leaves no gap in the stagger. The
    // next button, when set, has i = 0 and waits buttonWaitSeconds + nextButtonExtraWaitSeconds;
    // the one after it waits buttonWaitSeconds + buttonStaggerSeconds.
    const float wait =
        buttonWaitSeconds + buttonStaggerSeconds * static_cast<float>(i) + (isNext ? nextButtonExtraWaitSeconds : 0.0f);
    engine::Sequence::create(button->gameObject())
        .appendInterval(wait)
        .append(engine::Tween::scale(t, 1.0f, popSeconds).setEase(engine::Ease::OutElastic, 1.0f, 0.65f))
        .appendCallback([script] {
          if (NextButtonScript* s = script.get()) s->animate();
        });
  }

  if (engine::Image* ribbon = topRibbon.get()) {
    engine::RectTransform& rt = engine::RectTransform::of(ribbon->gameObject());
    // Read before y is overwritten, as the layout is the only record of the resting place. The
    // ribbon must therefore be at rest when animate() is called.
    const float restY = rt.anchoredPosition.y;
    rt.anchoredPosition.y = 0.0f;
    engine::UiTweens::anchorPosY(rt, restY, ribbonDropSeconds).setEase(engine::Ease::OutElastic, 1.0f, 0.5f);
  } else {
    engine::Log::warning("ui", who + ": topRibbon is not set");
  }

  if (engine::ParticleSystem* confetti = confetiRain.get()) {
    // Done before play(), so the first burst already has the widened count.
    fitConfettiToScreen();
    confetti->gameObject().setActive(true);
    confetti->play();
  } else {
    engine::Log::warning("ui", who + ": confetiRain is not set");
  }
}

void UILevelCompleted::showResult(const LevelResult& result) {
  if (engine::Text* moves = movesLabel.get()) {
    // A level whose every wall was skipped has no moves of the player's to show.
    moves->text = result.anyWallByHand ? result.movesLine() : "WALLS SKIPPED";
  }
  if (engine::GameObject* badge = newBestBadge.get()) badge->setActive(result.newBest);
  const int lit = result.stars();
  for (std::size_t i = 0; i < stars.size(); ++i) {
    engine::Image* star = stars[i].get();
    // A star that is not set still keeps its place in the count.
    if (!star) continue;
    // Lights from the lowest index up: with lit = 2, stars 0 and 1 turn white and later ones get
    // unlitStarColor. Unlit stars are written too, so nothing stays lit from an earlier result.
    star->color = static_cast<int>(i) < lit ? glm::vec4(1.0f) : unlitStarColor;
  }
  if (engine::Text* pay = rewardLabel.get()) pay->text = "+" + result.reward;
  if (engine::Text* pay = dubbleRewardLabel.get()) pay->text = "+" + result.doubleReward;
}

void UILevelCompleted::fitConfettiToScreen() {
  engine::ParticleSystem* rain = confetiRain.get();
  if (!rain) return;
  const auto systems = rain->gameObject().getComponentsInChildren<engine::ParticleSystem>(true);
  // The design values are read on the first call, and again only if the number of systems changes.
  // Scaling starts from them each time, so repeated calls do not widen what is already widened.
  // Entry i belongs to systems[i], which relies on the systems coming back in the same order.
  if (confettiDesign_.size() != systems.size()) {
    confettiDesign_.clear();
    for (const engine::ParticleSystem* p : systems) {
      ConfettiDesign d{p->boxSize.x, p->emissionRate, {}, p->maxParticles};
      for (const auto& b : p->bursts) d.burstCounts.push_back(b.count);
      confettiDesign_.push_back(std::move(d));
    }
  }
  const float aspect =
      static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(engine::Screen::height(), 1));
  // Not below 1, so a screen narrower than the design keeps the confetti as designed. At twice the
  // design aspect widen is 2: box width, emission rate and burst counts all double, and the rain
  // stays as dense as before.
  const float widen = std::max(1.0f, aspect / confettiDesignAspect);
  for (std::size_t i = 0; i < systems.size(); ++i) {
    engine::ParticleSystem& p = *systems[i];
    const ConfettiDesign& d = confettiDesign_[i];
    p.boxSize.x = d.width * widen;
    p.emissionRate = d.emissionRate * widen;
    // The second bound covers a system that has gained bursts since its design values were read;
    // the extra ones keep their own counts.
    for (std::size_t b = 0; b < p.bursts.size() && b < d.burstCounts.size(); ++b)
      p.bursts[b].count = static_cast<int>(std::lround(static_cast<float>(d.burstCounts[b]) * widen));
    // The cap grows with the rate, or it could hold back the added particles.
    p.maxParticles = static_cast<int>(std::lround(static_cast<float>(d.maxParticles) * widen));
  }
}

}  // namespace game
