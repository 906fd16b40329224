#include "game/ui/oneneble.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace game {

void oneneble::onEnable() {
  if (engine::GameObject* button = btnskip.get()) {
    button->setActive(false);
  } else {
    engine::Log::warning("ui", "panel \"" + gameObject().name() + "\": btnskip is not set");
  }
}

void oneneble::onDisable() {
  // When the panel goes with its scene, the HUD goes too: waking the button then is pointless.
  if (gameObject().destroyQueued()) return;
  if (engine::GameObject* button = btnskip.get()) button->setActive(true);
}

}  // namespace game
