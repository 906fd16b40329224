#pragma once
// The level's popups: the settings, exit and rate popups opened and closed through the scene's
// screen owner (or activated and deactivated, when the scene made them itself), the Escape key
// (the Android back key) while the menu waits, and the rate offer, once per installation on
// Android, at the start of the first level above the configured level.
//
// The level controller owns one and hands it the popups its scene references name; its button
// handlers (didSelectMenuSettings and the rest) are this class's, under the same names. An
// unset popup makes its handlers do nothing.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace game {

class LevelScreens;

class LevelPopups {
 public:
  // The rate popup has been offered (1) on this installation.
  static constexpr const char* rateShownKey = "androidRateShowed";
  static constexpr float rateCloseDelaySeconds = 0.5f;

  // `owner` carries the rate popup's delayed close; the references are the owner's fields,
  // read at every call (the scene sets them after the owner is made).
  LevelPopups(engine::Component& owner, const engine::Ref<engine::GameObject>& settings,
              const engine::Ref<engine::GameObject>& exit, const engine::Ref<engine::GameObject>& rate,
              const engine::Ref<LevelScreens>& screens)
      : owner_(owner), settings_(settings), exit_(exit), rate_(rate), screens_(screens) {}

  // Each popup opens by being shown and then running its entrance.
  void didSelectMenuSettings();
  void didSelectSettingsBack();
  void openExitLayer();
  void didSelectExitLayerNo();
  void didSelectExitLayerYes();
  void showCustomeAndroidRate();
  void didSelectAndroidRateClose();
  // Four stars or more open the store page and close the popup rateCloseDelaySeconds later;
  // fewer close it at once.
  void didSelectAndroidRateRate();

  // The last step of the level's start: on Android, the first time `level` is above the
  // configured level, the rate popup opens and the kit is told.
  void offerRate(int level);
  // Escape, while the level has not started and the rate popup is not open: closes the
  // settings popup when it is open, else opens or closes the exit popup.
  void escapeStep(bool levelStarted);
  // One of the popups is open: it covers the level, and its catcher takes every press.
  bool anyOpen() const;

 private:
  void setShown(engine::GameObject* popup, bool shown);
  // Shows the popup and runs its entrance, the controller's `entrance`.
  template <class Controller>
  void open(const engine::Ref<engine::GameObject>& popup, void (Controller::*entrance)());

  engine::Component& owner_;
  const engine::Ref<engine::GameObject>& settings_;
  const engine::Ref<engine::GameObject>& exit_;
  const engine::Ref<engine::GameObject>& rate_;
  const engine::Ref<LevelScreens>& screens_;
};

}  // namespace game
