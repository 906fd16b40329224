#include "game/scenes/MainMenuScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "game/rewards/payoutmanager.hpp"
#include "game/scenes/AdPlacements.hpp"
#include "game/ui/MenuScreens.hpp"

namespace game {

void buildMainMenuScene(bool wheelOpen) {
  addAdPlacements();

  // The same sky as a level's, behind the menu.
  auto* camObject = engine::GameObject::create("Main Camera");
  camObject->setTag("MainCamera");
  auto* camera = camObject->addComponent<engine::Camera>();
  camera->skyGradient = true;
  camera->skyTop = {0.42f, 0.71f, 0.98f, 1.0f};
  camera->skyBottom = {0.86f, 0.94f, 1.0f, 1.0f};

  MenuScreens* screens = MenuScreens::build();
  auto* pm = engine::GameObject::create("payoutmanager")->addComponent<payoutmanager>();
  pm->PayoutSelection = screens->screen(MenuScreens::payoutSelection);
  pm->mainscreen = screens->screen(MenuScreens::mainScreen);
  pm->nocoinpenal = screens->screen(MenuScreens::noCoinsPanel);
  pm->payoutpenal = screens->screen(MenuScreens::payoutPanel);
  pm->Loading = screens->screen(MenuScreens::loading);
  if (wheelOpen && screens->stack()) screens->stack()->show(MenuScreens::wheel);
}

}  // namespace game
