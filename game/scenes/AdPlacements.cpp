/*
 * Creates the advert components on two separate objects, so that destroying the IronRewarded
 * object leaves the interstitial and the banner in place.
 */
#include "game/scenes/AdPlacements.hpp"

#include "engine/core/GameObject.hpp"
#include "game/ads/IronBanner.hpp"
#include "game/ads/IronInter.hpp"
#include "game/ads/IronRewarded.hpp"

namespace game {

void addAdPlacements() {
  auto* ads = engine::GameObject::create("Ads");
  ads->addComponent<IronInter>();
  ads->addComponent<IronBanner>();
  engine::GameObject::create("IronRewarded")->addComponent<IronRewarded>();
}

}  // namespace game
