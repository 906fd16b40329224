#include "engine/ads/AdsSystem.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"

namespace engine {

AdsSystem::AdsSystem(std::unique_ptr<AdsSdk> sdk) : sdk_(std::move(sdk)) { AdsSdk::setCurrent(sdk_.get()); }

AdsSystem::~AdsSystem() {
  if (AdsSdk::current() == sdk_.get()) AdsSdk::setCurrent(nullptr);
}

void AdsSystem::beginFrame() {
  if (!sdk_->fullScreenAdShowing()) return;
  Input::State& in = Input::state();
  std::fill(std::begin(in.keysDown), std::end(in.keysDown), false);
  std::fill(std::begin(in.keysHeld), std::end(in.keysHeld), false);
}

void AdsSystem::advance(float /*dt*/) {
  // An advert plays in real time even when the game is slowed or paused.
  sdk_->frame(Time::unscaledDeltaTime());
}

}  // namespace engine
