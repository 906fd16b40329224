#pragma once
// The level's rewards and the advert cadence: the coin balance on the HUD, the next button's
// count of presses under "Adcount" (every videoEveryPresses-th brings a rewarded video, the
// others an interstitial), the level reward and the double reward paid into the balance, the
// banner, the advert-backed skip of a wall, the way home, and the faded reload of the scene
// for the next level.
//
// The level controller owns one and hands it its fields `adcount` and `Cointext`; its button
// handlers of the same names (didSelectLevelCompletedNext and the rest) call this class's.

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

namespace game {

class LevelRewards {
 public:
  static constexpr const char* adcountKey = "Adcount";
  // Every this many presses of the next button bring a rewarded video instead of an
  // interstitial.
  static constexpr int videoEveryPresses = 8;
  static constexpr float nextReward = 0.04f;
  static constexpr float doubleReward = 0.08f;
  static constexpr float changeSceneDamp = 3.25f;
  static constexpr glm::vec4 changeSceneColor{0.05f, 0.05f, 0.05f, 1.0f};
  static constexpr const char* noNetworkMessage = "Error. Check internet connection!";

  // The references are the level controller's fields, read and written at every call.
  LevelRewards(int& adcount, const engine::Ref<engine::Text>& coinText) : adcount_(adcount), coinText_(coinText) {}

  // The first steps of the level's start: the stored balance (shown) and the stored count.
  void start();

  // The next button counts the press (every eighth shows a rewarded video, the others an
  // interstitial), starts the banner, pays nextReward when the device has a network
  // (otherwise logs noNetworkMessage and shows the player the same words in the toast), and
  // reloads the scene for the next level through the fader.
  void didSelectLevelCompletedNext();
  // The double-reward button asks for a "Dubble" video; a watched one calls dubbleCollect,
  // which pays doubleReward without asking for the network, counts nothing and asks for no
  // interstitial. Once either has started the fade, further presses do nothing: the reward
  // is paid once.
  void DubbleVideo();
  void dubbleCollect();
  // The skip-wall button asks for a "SkipWall" video (its reward paints the wall: the level
  // controller's afterSkipWallVideoReward).
  void SkipWallVideo();
  // Loads "mainmenu" without a fade, hides the banner and asks for an interstitial.
  void home();

  // The balance as the HUD shows it (coin_manager::label), at once; a label that carries a
  // coin_manager (the gameplay scene's) is left to count up to it.
  void showCoins();
  // The balance in the shortest form that reads back the same (no fixed decimals).
  void testshow();

 private:
  void startBanner();
  // After a pay-out: shows the balance, plays the next sound and fades to the next level.
  void changeToNextLevel();

  int& adcount_;
  const engine::Ref<engine::Text>& coinText_;
  // The next level's fade has been asked for: the level-complete buttons are spent.
  bool leaving_ = false;
};

}  // namespace game
