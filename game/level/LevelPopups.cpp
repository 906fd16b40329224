/*
 * Shows and hides the settings, exit and rate popups, and decides what Escape and the rate offer
 * do with them. Opening runs through open, which shows the popup and then calls its controller's
 * entrance; closing goes straight to setShown. Both do nothing for an empty popup reference.
 */
#include "game/level/LevelPopups.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/tween/Sequence.hpp"
#include "game/kit/DeploymentSettings.hpp"
#include "game/kit/Pluvo.hpp"
#include "game/state/PluvoConfigAccess.hpp"
#include "game/state/Var.hpp"
#include "game/ui/AndroidRateController.hpp"
#include "game/ui/ExitLayerController.hpp"
#include "game/ui/LevelScreens.hpp"
#include "game/ui/SettingsLayerController.hpp"

namespace game {

void LevelPopups::setShown(engine::GameObject* popup, bool shown) {
  if (!popup) return;
  if (screens_)
    screens_->setPopupShown(*popup, shown);
  else
    popup->setActive(shown);
}

template <class Controller>
void LevelPopups::open(const engine::Ref<engine::GameObject>& popup, void (Controller::*entrance)()) {
  if (!popup) return;
  setShown(popup.get(), true);
  // The entrance runs on a popup already shown; one without the controller still opens, just
  // without its entrance.
  if (auto* c = popup->getComponent<Controller>()) (c->*entrance)();
}

void LevelPopups::didSelectMenuSettings() { open(settings_, &SettingsLayerController::animateOnEnter); }

void LevelPopups::didSelectSettingsBack() { setShown(settings_.get(), false); }

void LevelPopups::openExitLayer() { open(exit_, &ExitLayerController::prepare); }

void LevelPopups::didSelectExitLayerNo() { setShown(exit_.get(), false); }

void LevelPopups::didSelectExitLayerYes() {
  if (auto* runtime = engine::Runtime::current()) runtime->requestQuit(0);
}

void LevelPopups::showCustomeAndroidRate() { open(rate_, &AndroidRateController::animate); }

void LevelPopups::didSelectAndroidRateClose() { setShown(rate_.get(), false); }

void LevelPopups::didSelectAndroidRateRate() {
  AndroidRateController* rate = rate_ ? rate_->getComponent<AndroidRateController>() : nullptr;
  // Four stars or more go on to the store page; three or fewer, or a popup without its controller,
  // only close.
  if (!rate || rate->selectedStars <= 3) {
    didSelectAndroidRateClose();
    return;
  }
  engine::UrlOpener::openStorePage(DeploymentSettings::packageIdentifier());
  // This object lives as long as its owner: the close is dropped when the owner is gone.
  const engine::Ref<engine::Component> owner(&owner_);
  engine::Sequence::create(owner_.gameObject()).appendInterval(rateCloseDelaySeconds).appendCallback([this, owner] {
    if (owner) didSelectAndroidRateClose();
  });
}

void LevelPopups::offerRate(int level) {
  if (!Var::IsAndroid() || engine::Prefs::getInt(rateShownKey, 0) != 0) return;
  // With a threshold of 5, level 5 gets no offer and level 6 does. Returning here leaves the key
  // unset, so a later level can still ask.
  if (level <= PluvoConfigAccess::GetRateUsAfterLevel()) return;
  // Set before the popup opens, so the offer counts as made whatever the player answers.
  engine::Prefs::setInt(rateShownKey, 1);
  showCustomeAndroidRate();
  Pluvo::showCustomRateAppPopup();
}

void LevelPopups::escapeStep(bool levelStarted) {
  if (!engine::Input::getKeyDown(engine::Key::Escape) || levelStarted) return;
  // An open rate popup swallows Escape: it stays, and the exit popup does not open over it.
  if (rate_ && rate_->activeSelf()) return;
  if (settings_ && settings_->activeSelf()) {
    didSelectSettingsBack();
  } else if (exit_) {
    if (exit_->activeSelf())
      didSelectExitLayerNo();
    else
      openExitLayer();
  }
}

// A popup under an inactive parent does not count, unlike in escapeStep, which tests activeSelf.
bool LevelPopups::anyOpen() const {
  for (const engine::Ref<engine::GameObject>* popup : {&settings_, &exit_, &rate_})
    if (*popup && (*popup)->activeInHierarchy()) return true;
  return false;
}

}  // namespace game
