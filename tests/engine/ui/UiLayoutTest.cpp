// Canvas scaling and rectangle layout, headless.

#include <gtest/gtest.h>

#include "UiTestScene.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiLayout.hpp"

using namespace engine;

namespace {

// Compares both corners, in whatever unit the rectangle is in. The tolerance absorbs float
// rounding from scaling and rotation.
void expectRect(const UiRect& r, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.max().x, max.x, 1e-3f);
  EXPECT_NEAR(r.max().y, max.y, 1e-3f);
}

// The expected size is the screen divided by the scale, so the two expectations of a case have to
// agree.
struct ScaleCase {
  int width, height;
  CanvasMatch match;
  float scale;
  glm::vec2 size;  // canvas units
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, FitsTheReferenceResolution) {
  Runtime rt;
  const ScaleCase& c = GetParam();
  Screen::setSize(c.width, c.height);
  auto* canvas = uitest::makeCanvas()->getComponent<Canvas>();
  // Set after the canvas exists and read back without a step: the scale has to follow the current
  // mode and screen size.
  canvas->match = c.match;
  EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
  EXPECT_NEAR(canvas->size().x, c.size.x, 0.01f);
  EXPECT_NEAR(canvas->size().y, c.size.y, 0.01f);
}

// Expand takes the smaller of width / 1080 and height / 1920, so the whole reference area stays
// visible. For 1920 x 1080 that is min(1.778, 0.5625) = 0.5625, and the canvas becomes 1920 /
// 0.5625 = 3413.33 units wide. Height uses its own ratio alone: 2400 / 1920 = 1.25 leaves 1080 /
// 1.25 = 864 units of width.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         ::testing::Values(
                             // The reference phone, half of it, a taller phone, a landscape window.
                             ScaleCase{1080, 1920, CanvasMatch::Expand, 1.0f, {1080, 1920}},
                             ScaleCase{540, 960, CanvasMatch::Expand, 0.5f, {1080, 1920}},
                             ScaleCase{1080, 2400, CanvasMatch::Expand, 1.0f, {1080, 2400}},
                             ScaleCase{1920, 1080, CanvasMatch::Expand, 0.5625f, {3413.33f, 1920}},
                             ScaleCase{1080, 2400, CanvasMatch::Height, 1.25f, {864, 1920}},
                             ScaleCase{1920, 1080, CanvasMatch::Width, 1920.0f / 1080.0f, {1080, 607.5f}}));

class RectLayout : public ::testing::Test {
 protected:
  void SetUp() override { Screen::setSize(540, 960); }  // scale 0.5
  Runtime rt;
};

TEST_F(RectLayout, AnchorsPivotAndSizeGiveTheScreenRectangle) {
  GameObject* canvas = uitest::makeCanvas();
  // A 200 x 100 badge in the top-right corner, 20 in from the right, 30 down from the top.
  GameObject* badge = uitest::makeChild(canvas, "Badge", {-20, -30}, {200, 100});
  auto& rt1 = RectTransform::of(*badge);
  rt1.setAnchors({1, 1}, {1, 1});
  rt1.pivot = {1, 1};
  // In canvas units the upper right corner is (1080 - 20, 1920 - 30) = (1060, 1890) and the lower
  // left (860, 1790). Half of each gives the pixels.
  expectRect(rt1.frame()->screenBounds(), {430, 895}, {530, 945});
  // The local rectangle is in unscaled units with the pivot as its origin, so a pivot in the upper
  // right corner leaves only negative extents.
  expectRect(rt1.rect(), {-200, -100}, {0, 0});

  // A bar stretched along the bottom with 40 units margin left and right, 120 high.
  GameObject* bar = uitest::makeChild(canvas, "Bar", {0, 60}, {-80, 120});
  auto& rt2 = RectTransform::of(*bar);
  rt2.setAnchors({0, 0}, {1, 0});
  // With the anchors apart in x, sizeDelta is added to the distance between them: 1080 - 80 = 1000
  // units, from 40 to 1040. In y the anchors coincide, so 120 is the height itself, centred 60
  // above the bottom edge.
  expectRect(rt2.frame()->screenBounds(), {20, 0}, {520, 60});

  // A child of the bar: the right half of it, relative to the bar's rectangle.
  GameObject* half = uitest::makeChild(bar, "Half", {0, 0}, {0, 0});
  RectTransform::of(*half).setAnchors({0.5f, 0}, {1, 1});
  // The bar runs from 40 to 1040 units, so its right half starts at 540, which is pixel 270.
  expectRect(RectTransform::of(*half).frame()->screenBounds(), {270, 0}, {520, 60});
}

TEST_F(RectLayout, TransformScaleAndRotationApplyAboutThePivotToTheWholeSubtree) {
  GameObject* canvas = uitest::makeCanvas();
  GameObject* popup = uitest::makeChild(canvas, "Popup", {0, 0}, {400, 200});  // centre (540, 960) units
  GameObject* inner = uitest::makeStretched(popup, "Inner");

  popup->transform().setLocalScale({0.5f, 0.5f, 1.0f});
  // Half of 400 x 200 around (540, 960) spans 440 to 640 by 910 to 1010 units, then halves again
  // into pixels. The check reads the child, which has no scale of its own.
  expectRect(RectTransform::of(*inner).frame()->screenBounds(), {220, 455}, {320, 505});

  popup->transform().setLocalScale(glm::vec3(1.0f));
  popup->transform().setLocalEulerAngles({0, 0, 90});
  // A quarter turn swaps the extents to 200 x 400 units. screenBounds is the upright box around
  // the turned rectangle.
  expectRect(RectTransform::of(*inner).frame()->screenBounds(), {220, 380}, {320, 580});

  // A local x/y position moves the element like anchoredPosition does.
  popup->transform().setLocalEulerAngles({0, 0, 0});
  popup->transform().setLocalPosition({100, 0, 7});
  expectRect(RectTransform::of(*popup).frame()->screenBounds(), {220, 430}, {420, 530});
  EXPECT_FLOAT_EQ(RectTransform::of(*popup).anchoredPosition3D().z, 7.0f);

  // Scale 0 (a popup before its entrance) collapses it: nothing can be hit.
  popup->transform().setLocalScale(glm::vec3(0.0f));
  uitest::addImage(inner);
  // The point was inside the popup at full scale, 220 to 420 by 430 to 530, so the miss comes from
  // the scale and not from the position.
  EXPECT_EQ(UiLayout::raycast({270, 480}), nullptr);
}

TEST_F(RectLayout, DrawOrderFollowsCanvasSortingThenHierarchy) {
  // The canvas with the higher order is created first, so creation order alone would give the
  // wrong result.
  GameObject* top = uitest::makeCanvas("Top");
  top->getComponent<Canvas>()->sortingOrder = 5;
  GameObject* base = uitest::makeCanvas("Base");
  auto* a = uitest::addImage(uitest::makeStretched(base, "A"));
  GameObject* bObj = uitest::makeStretched(base, "B");
  auto* b = uitest::addImage(bObj);
  auto* bChild = uitest::addImage(uitest::makeStretched(bObj, "BChild"));
  auto* c = uitest::addImage(uitest::makeStretched(top, "C"));
  auto* hidden = uitest::addImage(uitest::makeStretched(base, "Hidden"));
  hidden->gameObject().setActive(false);

  // The list runs from back to front and leaves out the inactive object. raycast has to agree with
  // its far end: the graphic drawn last is the one hit.
  std::vector<Graphic*> order;
  for (const auto& e : UiLayout::collect()) order.push_back(e.graphic);
  EXPECT_EQ(order, (std::vector<Graphic*>{a, b, bChild, c}));
  EXPECT_EQ(UiLayout::raycast({10, 10}), c);
  top->getComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(UiLayout::raycast({10, 10}), bChild);
}

// The checks use ratios and loose bounds instead of exact sizes, so they do not hang on the
// metrics of one font.
TEST_F(RectLayout, TextMeasuresHeadlessAndGrowsWithFontSize) {
  GameObject* canvas = uitest::makeCanvas();
  auto* label = uitest::makeChild(canvas, "Label", {0, 0}, {800, 200})->addComponent<Text>();
  label->text = "LEVEL 12";
  label->fontSize = 60;
  const glm::vec2 small = label->preferredSize();
  EXPECT_GT(small.x, 100.0f);
  EXPECT_GT(small.y, 40.0f);
  label->fontSize = 120;
  const glm::vec2 big = label->preferredSize();
  EXPECT_NEAR(big.x / small.x, 2.0f, 0.15f);
  label->text = "LEVEL 12\nNEXT";
  EXPECT_GT(label->preferredSize().y, big.y * 1.6f);
  // Wrapping breaks at the rectangle's width.
  label->text = "TAP TO PLAY AND PAINT EVERY WALL";
  label->fontSize = 60;
  // Measured while wrapping is still off, as the height of a single line for the comparison below.
  const glm::vec2 oneLine = label->preferredSize();
  label->wrap = true;
  RectTransform::of(label->gameObject()).sizeDelta = {400, 200};
  const glm::vec2 wrapped = label->preferredSize();
  EXPECT_LE(wrapped.x, 400.0f);
  EXPECT_GT(wrapped.y, oneLine.y * 2.5f);
  // Bytes that are not UTF-8 still give a label, not a failure.
  label->text = "\xff\xfe LEVEL";
  EXPECT_GT(label->preferredSize().x, 0.0f);
  label->text = "";
  // An empty label measures exactly zero in both directions, not one line high.
  EXPECT_EQ(label->preferredSize(), glm::vec2(0.0f));
}

}  // namespace
