/*
 * Offers the button's pulse as the operation "animate", so that it starts on request and not with
 * the scene.
 */
#include "game/ui/NextButtonScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"

namespace game {

NextButtonScript::NextButtonScript() {
  defineOperation("animate", [this] { animate(); });
}

void NextButtonScript::animate() {
  engine::GameObject* c = content.get();
  if (!c) {
    engine::Log::warning("ui", "next button \"" + gameObject().name() + "\": content is not set; it does not pulse");
    return;
  }
  // Half a second each way: from scale 1 it reaches 0.925 at 0.5 s and is back at 1 s.
  engine::Tween::scale(c->transform(), 0.925f, 0.5f)
      .setEase(engine::Ease::InOutSine)
      .setLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
