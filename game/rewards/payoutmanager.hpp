#pragma once
// The main menu's buttons: play, the pay-out screens, an interstitial, and two web pages.
//
//   OpenPayOutSelection - shows the pay-out method selection;
//   ChackPayment        - a balance of at least 30.00 (at the cent) shows the pay-out panel and
//                         hides the main screen; below it, only the not-enough-coins panel opens;
//   PayOutSuccess       - the balance becomes 0 and is stored, the main screen shows;
//   play                - hides the main screen, shows the loading overlay, and 3 s of game time
//                         later starts loading "GameplayScene" and, in the same frame, asks the
//                         scene's interstitial placement to show and its banner placement to
//                         show the banner (a missing placement skips only its request);
//   ShowInst            - asks the interstitial placement to show;
//   Policy, MoreGames   - open the privacy policy and the developer's page in the browser, from
//                         the deployment settings "privacyPolicyUrl" and "moreGamesUrl".
//
// The pay-out sends nothing anywhere and keeps no record: it only resets the balance. A
// missing screen reference makes its step do nothing. Screens of the scene's MenuScreens
// stack are shown and hidden by it, with its fades; any other object is switched on or off.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class GameObject;
}

namespace game {

class payoutmanager : public engine::Component {
 public:
  payoutmanager();

  engine::Ref<engine::GameObject> PayoutSelection;
  engine::Ref<engine::GameObject> mainscreen;
  engine::Ref<engine::GameObject> nocoinpenal;
  engine::Ref<engine::GameObject> payoutpenal;
  engine::Ref<engine::GameObject> Loading;

  static constexpr float payoutThreshold = 30.0f;
  static constexpr float playDelaySeconds = 3.0f;
  static constexpr const char* gameplayScene = "GameplayScene";

  void OpenPayOutSelection();
  void ChackPayment();
  void PayOutSuccess();
  void play();
  void ShowInst();
  void Policy();
  void MoreGames();

 private:
  engine::Routine playRoutine();
  void show(const engine::Ref<engine::GameObject>& screen);
  void hide(const engine::Ref<engine::GameObject>& screen);
  static void openSetting(const char* key, const char* what);
};

}  // namespace game
