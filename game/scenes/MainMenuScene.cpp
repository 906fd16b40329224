#include "game/scenes/MainMenuScene.hpp"
#include "game/scenes/SkyCamera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "game/rewards/payoutmanager.hpp"
#include "game/scenes/AdPlacements.hpp"
#include "game/ui/MenuScreens.hpp"

namespace game {

void buildMainMenuScene(const char* openScreen) {
  addAdPlacements();

  // The same sky as a level's, so the fade between scenes opens onto a familiar colour.
  createSkyCamera();

  MenuScreens* screens = MenuScreens::build();
  auto* pm = engine::GameObject::create("payoutmanager")->addComponent<payoutmanager>();
  pm->PayoutSelection = screens->screen(MenuScreens::payoutSelection);
  pm->mainscreen = screens->screen(MenuScreens::mainScreen);
  pm->nocoinpenal = screens->screen(MenuScreens::noCoinsPanel);
  pm->payoutpenal = screens->screen(MenuScreens::payoutPanel);
  pm->Loading = screens->screen(MenuScreens::loading);
  if (openScreen && screens->stack()) screens->stack()->show(openScreen);
}

}  // namespace game
