#pragma once

namespace game {

// Places the advert placements in the scene being built: IronInter and IronBanner on one
// object that belongs to the scene (an interstitial already ready shows when it starts), and
// IronRewarded on an object of its own, since the first one outlives its scene and a later
// scene's copy destroys its object when it wakes.
void addAdPlacements();

}  // namespace game
