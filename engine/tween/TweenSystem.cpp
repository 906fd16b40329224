#include "engine/tween/TweenSystem.hpp"

#include "engine/core/Time.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {

TweenSystem::TweenSystem() { TweenManager::get().reset(); }

TweenSystem::~TweenSystem() { TweenManager::get().reset(); }

void TweenSystem::advance(float dt) { TweenManager::get().update(dt, Time::unscaledDeltaTime()); }

// Before the runtime destroys every object: what is left would only die of lost targets.
void TweenSystem::shutdown() { TweenManager::get().reset(); }

}  // namespace engine
