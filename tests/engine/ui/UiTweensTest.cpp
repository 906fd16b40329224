// UI tweens drive the widget values and are stopped by their component.

#include <gtest/gtest.h>

#include <memory>

#include "UiTestScene.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"

using namespace engine;

namespace {

// Starts UI tweens on widgets and steps a runtime to check the values they hold midway and at the
// end. The fixture gives each test its own runtime with a TweenSystem, and a canvas to hang
// widgets on. Tests start their tweens first and then advance time with rt.runFor, so an
// expectation depends on the total time run so far.
class UiTweensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.addSystem(std::make_unique<TweenSystem>());
    canvas = uitest::makeCanvas();
  }
  Runtime rt;
  GameObject* canvas = nullptr;
};

TEST_F(UiTweensTest, FadesAndFillsReachTheirEndsAndLeaveTheRestAlone) {
  GameObject* logo = uitest::makeChild(canvas, "Logo", {0, 0}, {300, 300});
  Image* img = uitest::addImage(logo, {0.2f, 0.4f, 0.6f, 1.0f});
  img->fillMethod = FillMethod::Horizontal;
  img->fillAmount = 0.0f;
  auto* label = logo->addComponent<Text>();
  auto* group = logo->addComponent<CanvasGroup>();

  UiTweens::fade(*img, 0.0f, 0.25f).setEase(Ease::Linear);
  UiTweens::color(*label, {1, 0, 0, 0.5f}, 0.25f).setEase(Ease::Linear);
  UiTweens::fade(*group, 0.0f, 0.5f).setEase(Ease::Linear);
  bool filled = false;
  UiTweens::fillAmount(*img, 1.0f, 2.25f).setEase(Ease::Linear).onComplete([&] { filled = true; });

  // Half of the 0.25 s fade takes the image from 1 to 0.5, while the same 0.125 s is a quarter of
  // the group's 0.5 s fade, giving 0.75.
  rt.runFor(0.125);
  EXPECT_NEAR(img->color.a, 0.5f, 0.05f);
  EXPECT_NEAR(group->alpha, 0.75f, 0.05f);
  // At 0.325 s in total both 0.25 s tweens are over, but the fill is only about 0.144 of the way
  // through its 2.25 s.
  rt.runFor(0.2);
  EXPECT_FLOAT_EQ(img->color.a, 0.0f);
  EXPECT_EQ(glm::vec3(img->color), glm::vec3(0.2f, 0.4f, 0.6f));
  EXPECT_EQ(label->color, glm::vec4(1, 0, 0, 0.5f));
  EXPECT_NEAR(img->fillAmount, 0.325f / 2.25f, 0.02f);
  EXPECT_FALSE(filled);
  rt.runFor(2.0);
  EXPECT_FLOAT_EQ(img->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_TRUE(filled);
}

TEST_F(UiTweensTest, AnchoredSlidesStopByTheirRectAndRestartFromWhereTheyAre) {
  GameObject* skip = uitest::makeChild(canvas, "Skip", {-80, 300}, {200, 100});
  RectTransform& r = RectTransform::of(*skip);
  r.setAnchoredPosition3D({-80, 300, 4});

  // The slide covers 280 units from -80, so half its duration gives -80 + 140 = 60.
  UiTweens::anchorPosX(r, 200.0f, 0.5f).setEase(Ease::Linear);
  rt.runFor(0.25);
  const float halfway = r.anchoredPosition.x;
  EXPECT_NEAR(halfway, 60.0f, 6.0f);
  EXPECT_EQ(Tween::killTarget(&r), 1);
  rt.runFor(0.5);
  EXPECT_FLOAT_EQ(r.anchoredPosition.x, halfway);  // stopped, not completed

  UiTweens::anchorPosX(r, 200.0f, 0.5f).setEase(Ease::Linear);
  rt.runFor(0.6);
  EXPECT_FLOAT_EQ(r.anchoredPosition.x, 200.0f);
  EXPECT_EQ(r.anchoredPosition3D(), glm::vec3(200, 300, 4));  // y and depth untouched

  UiTweens::anchorPos(r, {0, 0}, 0.5f);
  UiTweens::anchorPosY(r, 50.0f, 0.5f);
  // Destroyed before a frame runs, with both 0.5 s slides pending; the 0.6 s that follow would let
  // a survivor finish.
  destroy(skip);
  rt.runFor(0.6);  // the tweens die with the object instead of touching it
  EXPECT_FALSE(Tween::isTweening(&r));
}

}  // namespace
