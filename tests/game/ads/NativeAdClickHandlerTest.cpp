// A native-ad view takes the presses on it and does nothing with them: the button it lies
// on is not pressed through it.

#include <gtest/gtest.h>

#include "AdsWorld.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ads/NativeAdClickHandler.hpp"

namespace {

class NativeAdView : public adstest::AdsWorld {};

TEST_F(NativeAdView, PressesOnTheViewStopThere) {
  engine::Screen::setSize(1080, 1920);
  engine::GameObject* canvas = engine::GameObject::create("Canvas");
  canvas->addComponent<engine::Canvas>();
  engine::GameObject* panel = engine::GameObject::create("Panel");
  panel->transform().setParent(&canvas->transform(), false);
  engine::RectTransform::of(*panel).stretch();
  panel->addComponent<engine::Image>();
  int clicks = 0;
  panel->addComponent<engine::Button>()->onClick.add(this, "c", [&] { ++clicks; });
  engine::GameObject* view = engine::GameObject::create("NativeAd");
  view->transform().setParent(&panel->transform(), false);
  engine::RectTransform::of(*view).sizeDelta = {400, 400};  // in the middle of the screen
  view->addComponent<engine::Image>();
  view->addComponent<game::NativeAdClickHandler>();
  rt.step();

  auto* input = rt.system<engine::ScriptedInput>();
  for (const glm::vec2 at : {glm::vec2(540, 960), glm::vec2(100, 100)}) {
    input->mouseDown(at, 0);
    input->mouseUp(at, 1);
    rt.step(3);
  }
  EXPECT_EQ(clicks, 1) << "only the press beside the view reached the button";
}

}  // namespace
