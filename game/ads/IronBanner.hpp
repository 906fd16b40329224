#pragma once
// The banner placement: a banner of the SDK's standard size at the bottom of the screen.
// When it wakes it initialises the SDK for the unit "banner" (no banner is requested yet).
// ShowBanner starts the banner routine: with no network reachability at all it writes
// "Error. Check internet connection!" to the log and ends (nothing retries until the routine
// is started again); otherwise it requests the banner, waits 0.8 s and tells the SDK to
// display it. The routine runs on this component and ends with it. While a level-complete
// screen is shown the banner is hidden (UILevelCompleted's hook, set when this wakes).

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace game {

class IronBanner : public engine::Component {
 public:
  IronBanner();

  static constexpr float displayDelaySeconds = 0.8f;

  void LoadBanner();
  // Starts the banner routine (the level-end actions start it the same way).
  void ShowBanner();
  void HIdeBanner();
  void DestroyBanner();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  engine::Routine bannerRoutine();
};

}  // namespace game
