#include "game/ads/AdsComponents.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "game/ads/IronBanner.hpp"
#include "game/ads/IronInter.hpp"
#include "game/ads/IronRewarded.hpp"
#include "game/ads/NativeAdClickHandler.hpp"

namespace game {

// The ads subsystem's component types. The placements have no fields: a scene only places them.
void registerAdsComponents() {
  auto& registry = engine::ComponentRegistry::get();
  registry.add<IronInter>("IronInter");
  registry.add<IronBanner>("IronBanner");
  registry.add<IronRewarded>("IronRewarded").field("RewardType", &IronRewarded::RewardType);
  registry.add<NativeAdClickHandler>("NativeAdClickHandler");
}

}  // namespace game
