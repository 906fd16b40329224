/*
 * Puts the game's UI component types into the engine's component registry, so that prefab data can
 * name a type and set its members by string. registerUiComponents returns nothing: its whole
 * effect is on the one registry that ComponentRegistry::get hands out. Each add names a type, and
 * the field calls chained to it tie a string to a pointer to member. It has to run before the
 * first scene or prefab that names one of these types is loaded. The strings are therefore a
 * contract with the data: a changed one no longer matches the prefabs that use it.
 */
#include "game/ui/UiComponents.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/AndroidRateButtonHelper.hpp"
#include "game/ui/AndroidRateController.hpp"
#include "game/ui/ButtonScale.hpp"
#include "game/ui/CoinAmountLayout.hpp"
#include "game/ui/ExitLayerController.hpp"
#include "game/ui/HintHandMime.hpp"
#include "game/ui/LoadingController.hpp"
#include "game/ui/LoadingSpinner.hpp"
#include "game/ui/MenuScreens.hpp"
#include "game/ui/NextButtonScript.hpp"
#include "game/ui/PausePopup.hpp"
#include "game/ui/PrimaryButton.hpp"
#include "game/ui/SettingsLayerController.hpp"
#include "game/ui/SkipWallButtonScript.hpp"
#include "game/ui/SoundSingleton.hpp"
#include "game/ui/StarScript.hpp"
#include "game/ui/Toast.hpp"
#include "game/ui/ToggleButtonHelper.hpp"
#include "game/ui/UIGameplay.hpp"
#include "game/ui/UILevelCompleted.hpp"
#include "game/ui/UIMenu.hpp"
#include "game/ui/iPhoneXOffset.hpp"
#include "game/ui/oneneble.hpp"

namespace game {

// The ui subsystem's component types, each with the fields its prefabs may set.
void registerUiComponents() {
  // The reference matters: the registrations must land in the shared registry, and a plain auto
  // would fill a local copy that is gone when the function returns.
  auto& registry = engine::ComponentRegistry::get();

  // Widgets on the screens' elements.
  registry.add<ButtonScale>("ButtonScale")
      .field("content_sprite", &ButtonScale::content_sprite)
      .field("scaleTo", &ButtonScale::scaleTo);
  // initial_position is left out on purpose of its use: each enable overwrites it with the
  // element's local position, so a value from a prefab would not last.
  registry.add<iPhoneXOffset>("iPhoneXOffset").field("pos_y_offset", &iPhoneXOffset::pos_y_offset);
  // Only these lines tie a string to a member. Renaming the member alone keeps existing prefabs
  // working; renaming the string means changing the prefabs with it.
  registry.add<HintHandMime>("HintHandMime")
      .field("reach", &HintHandMime::reach)
      .field("verticalReach", &HintHandMime::verticalReach)
      .field("secondsPerWay", &HintHandMime::secondsPerWay)
      .field("firstArrow", &HintHandMime::firstArrow)
      .field("secondArrow", &HintHandMime::secondArrow);
  registry.add<CoinAmountLayout>("CoinAmountLayout")
      .field("coin", &CoinAmountLayout::coin)
      .field("amount", &CoinAmountLayout::amount)
      .field("gap", &CoinAmountLayout::gap);
  // The button Enter (a gamepad's A) presses on its screen.
  registry.add<PrimaryButton>("PrimaryButton");
  // The run's toast, which tells the player why a button did nothing.
  registry.add<Toast>("Toast").field("label", &Toast::label);

  // The gameplay scene's popups: settings, exit and rate, and their two-faced parts.
  registry.add<SettingsLayerController>("SettingsLayerController")
      .field("gdprButton", &SettingsLayerController::gdprButton)
      .field("soundButton", &SettingsLayerController::soundButton)
      .field("vibrationButton", &SettingsLayerController::vibrationButton);
  registry.add<ExitLayerController>("ExitLayerController")
      .field("popup", &ExitLayerController::popup)
      .field("yesButton", &ExitLayerController::yesButton)
      .field("noButton", &ExitLayerController::noButton);
  // Field names belong to their type, so popup here and popup in ExitLayerController are separate
  // entries that do not clash.
  registry.add<AndroidRateController>("AndroidRateController")
      .field("popup", &AndroidRateController::popup)
      .field("rateButton", &AndroidRateController::rateButton)
      .field("closeButton", &AndroidRateController::closeButton)
      .field("stars", &AndroidRateController::stars);
  registry.add<ToggleButtonHelper>("ToggleButtonHelper")
      .field("activeToggle", &ToggleButtonHelper::activeToggle)
      .field("inactiveToggle", &ToggleButtonHelper::inactiveToggle);
  // The pair is called activeState and inactiveState here and in StarScript, but activeToggle and
  // inactiveToggle in ToggleButtonHelper. Prefab data moved between these types needs its field
  // names changed to match.
  registry.add<AndroidRateButtonHelper>("AndroidRateButtonHelper")
      .field("activeState", &AndroidRateButtonHelper::activeState)
      .field("inactiveState", &AndroidRateButtonHelper::inactiveState);
  registry.add<PausePopup>("PausePopup")
      .field("content", &PausePopup::content)
      .field("panel", &PausePopup::panel)
      .field("soundButton", &PausePopup::soundButton);
  registry.add<StarScript>("StarScript")
      .field("activeState", &StarScript::activeState)
      .field("inactiveState", &StarScript::inactiveState)
      .field("index", &StarScript::index);

  // The gameplay scene's screens: menu, HUD, level-complete screen and their helpers.
  registry.add<UIMenu>("UIMenu")
      .field("tap_to_play", &UIMenu::tap_to_play)
      .field("logo", &UIMenu::logo)
      .field("settings", &UIMenu::settings);
  registry.add<UIGameplay>("UIGameplay")
      .field("levelLabel", &UIGameplay::levelLabel)
      .field("skipWallButton", &UIGameplay::skipWallButton)
      .field("wallLabel", &UIGameplay::wallLabel)
      .field("pauseButton", &UIGameplay::pauseButton);
  // The waits, the pop and drop times and the unlit star colour are compile-time constants of the
  // class, so a prefab cannot tune them. hideBannerHook is static and is set from code. The order
  // of the references in stars matters: they run left to right across the screen.
  registry.add<UILevelCompleted>("UILevelCompleted")
      .field("topRibbon", &UILevelCompleted::topRibbon)
      .field("nextButton", &UILevelCompleted::nextButton)
      .field("dubbleButton", &UILevelCompleted::dubbleButton)
      .field("homeButton", &UILevelCompleted::homeButton)
      .field("skipbutton", &UILevelCompleted::skipbutton)
      .field("confetiRain", &UILevelCompleted::confetiRain)
      .field("movesLabel", &UILevelCompleted::movesLabel)
      .field("newBestBadge", &UILevelCompleted::newBestBadge)
      .field("stars", &UILevelCompleted::stars)
      .field("rewardLabel", &UILevelCompleted::rewardLabel)
      .field("dubbleRewardLabel", &UILevelCompleted::dubbleRewardLabel);
  // The object behind UILevelCompleted's nextButton carries this component, so the level-complete
  // screen's prefab depends on both registrations.
  registry.add<NextButtonScript>("NextButtonScript").field("content", &NextButtonScript::content);
  // btnskip and UILevelCompleted's skipbutton are two references, under different names, to the
  // HUD's skip-wall button. When a scene replaces that button, both must be pointed at the new
  // one.
  registry.add<oneneble>("oneneble").field("btnskip", &oneneble::btnskip);
  // Both contents are registered whatever the platform, with no conditional compilation, so the
  // same prefab can be loaded everywhere.
  registry.add<SkipWallButtonScript>("SkipWallButtonScript")
      .field("iosContent", &SkipWallButtonScript::iosContent)
      .field("androidContent", &SkipWallButtonScript::androidContent);

  // The main menu's screens and the loading overlay's spinner.
  registry.add<MenuScreens>("MenuScreens");
  registry.add<LoadingSpinner>("LoadingSpinner").field("degreesPerSecond", &LoadingSpinner::degreesPerSecond);
  // The loading scene's bar and its wait for the publisher kit.
  registry.add<LoadingController>("LoadingController")
      .field("fill_image", &LoadingController::fill_image)
      .field("pluvo_gdpr_ui", &LoadingController::pluvo_gdpr_ui);

  // The sound effects player (it outlives the scene that brings it).
  registry.add<SoundSingleton>("SoundSingleton")
      .field("audio", &SoundSingleton::audio)
      .field("audioSources", &SoundSingleton::audioSources);
}

}  // namespace game
