/*
 * Switches both faces from a single platform test, so with both set exactly one ends up active; an
 * unset face is skipped.
 */
#include "game/ui/SkipWallButtonScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Device.hpp"

namespace game {

void SkipWallButtonScript::awake() {
  const bool ios = engine::Device::platform() == engine::PlatformKind::Ios;
  if (engine::GameObject* face = iosContent.get()) face->setActive(ios);
  if (engine::GameObject* face = androidContent.get()) face->setActive(!ios);
}

}  // namespace game
