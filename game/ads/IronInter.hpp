#pragma once
// The interstitial placement. It keeps an interstitial loading and shows one when a caller
// asks (the level-end actions, the main menu's pay-out screens, the rewarded placement's
// fall-backs); there is no cap or cool-down of its own. Callers find the scene's one live
// instance with findObjectOfType.
//
// When it starts it initialises the SDK and at once asks to show: an interstitial that is
// already ready is shown each time the scene holding the placement starts. A new load is
// requested after every close, every load failure (at once, without limit: the SDK's load
// itself takes its time) and every show failure, and whenever a show finds none ready (the
// SDK is then initialised again as well). Its handlers leave the SDK with it.

#include "engine/core/Component.hpp"

namespace game {

class IronInter : public engine::Component {
 public:
  IronInter();

  // Shows an interstitial when the SDK has one ready; otherwise requests a load and runs
  // init() again.
  void ShowInst();
  void LoadInterstitialButtonClicked();
  // Initialises the SDK for the unit "interstitial" with adapter debug logging, requests a
  // load and subscribes the interstitial handlers (each once, however often this runs).
  void init();

 protected:
  void start() override;
  void onDestroy() override;
};

}  // namespace game
