/*
 * Plays the entrance of the level-complete screen and trades places with the HUD's skip-wall
 * button. Enabling puts that button away and calls the banner hook; disabling brings it back
 * unless this object is already queued for destruction. animate is a separate step, also
 * registered as an operation, and starts the button, ribbon and confetti effects side by side. A
 * missing reference is skipped, with a warning unless it is optional, and the rest still plays.
 */
#include "game/ui/UILevelCompleted.hpp"

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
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
    t.setLocalScale(glm::vec3(0.0f));
    // The callback keeps this Ref and asks it again once the pop has ended. For the other buttons
    // it stays empty, so their callback does nothing.
    engine::Ref<NextButtonScript> script;
    if (isNext) {
      script = button->gameObject().getComponent<NextButtonScript>();
      if (!script) engine::Log::warning("ui", who + ": the next button has no NextButtonScript; it will not pulse");
    }
    // With all three buttons set, next waits 0.5 + 0 + 1.0 = 1.5 s, the double reward 0.52 s and
    // home 0.54 s. A button that is not set takes no place, so those after it move up by 0.02 s.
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
    // The rest height has to be read before y is set to 0, because the tween needs it as its
    // target.
    const float restY = rt.anchoredPosition.y;
    rt.anchoredPosition.y = 0.0f;
    engine::UiTweens::anchorPosY(rt, restY, ribbonDropSeconds).setEase(engine::Ease::OutElastic, 1.0f, 0.5f);
  } else {
    engine::Log::warning("ui", who + ": topRibbon is not set");
  }

  if (engine::ParticleSystem* confetti = confetiRain.get()) {
    confetti->gameObject().setActive(true);
    confetti->play();
  } else {
    engine::Log::warning("ui", who + ": confetiRain is not set");
  }
}

}  // namespace game
