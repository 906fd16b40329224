/*
 * Builds a fixed canvas of sample widgets from four local helpers. node() makes a child object
 * pinned to one anchor point, image() and label() put a picture or a text on it, and bigButton()
 * chains the three and adds the Button. Each group is built from the outside in, because a helper
 * needs the finished parent to attach to. Values a helper sets by default, such as the text
 * colour, are changed on the pointer it returns.
 */
#include "engine/devscenes/RenderCheckUi.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

namespace {

const glm::vec4 white{1.0f};
const glm::vec4 outline{0.16f, 0.13f, 0.30f, 1.0f};

// The minimum and maximum anchors are the same point, so the node follows that point of its parent
// but does not stretch with it, and `size` is its whole size.
GameObject* node(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  GameObject* o = GameObject::create(name);
  o->transform().setParent(&parent->transform(), false);
  auto& rt = RectTransform::of(*o);
  rt.setAnchors(anchor, anchor);
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return o;
}

Image* image(GameObject* o, glm::vec4 color, ImageShape shape = ImageShape::RoundedRectangle, float radius = 40.0f) {
  auto* img = o->addComponent<Image>();
  img->color = color;
  img->shape = shape;
  img->cornerRadius = radius;
  return img;
}

// The text gets a child object of its own, stretched over the parent. It is no raycast target,
// which leaves the hits to the parent's image.
Text* label(GameObject* parent, const std::string& text, float size, float outlineWidth = 5.0f) {
  GameObject* o = GameObject::create(text + " label");
  o->transform().setParent(&parent->transform(), false);
  RectTransform::of(*o).stretch();
  auto* t = o->addComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = white;
  t->outlineWidth = outlineWidth;
  t->outlineColor = outline;
  t->raycastTarget = false;
  return t;
}

// A corner radius of half the height makes the ends semicircles, and the font scales with the
// height too: 190 high gives radius 95 and font size 85.5.
Button* bigButton(GameObject* parent, const std::string& text, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                  glm::vec4 color) {
  GameObject* o = node(parent, text, anchor, position, size);
  Image* img = image(o, color, ImageShape::RoundedRectangle, size.y * 0.5f);
  img->shadow = true;
  img->shadowOffset = {0.0f, -14.0f};
  img->shadowSoftness = 20.0f;
  label(o, text, size.y * 0.45f);
  return o->addComponent<Button>();
}

}  // namespace

// Each call creates another "UI Check" root with its own canvas, so call it once per scene.
void addUiWidgetsToRenderCheck() {
  GameObject* root = GameObject::create("UI Check");
  root->addComponent<Canvas>();

  // Top: the level ribbon and the coin balance, as on the HUD.
  GameObject* ribbon = node(root, "Ribbon", {0.5f, 1.0f}, {0.0f, -150.0f}, {640.0f, 150.0f});
  Image* ribbonImage = image(ribbon, {0.99f, 0.42f, 0.52f, 1.0f}, ImageShape::RoundedRectangle, 36.0f);
  ribbonImage->shadow = true;
  label(ribbon, "LEVEL 12", 80.0f);

  GameObject* coins = node(root, "Coins", {0.0f, 1.0f}, {190.0f, -300.0f}, {300.0f, 96.0f});
  image(coins, {0.1f, 0.1f, 0.25f, 0.45f}, ImageShape::RoundedRectangle, 48.0f);
  // 48 is half the pill's height and also its corner radius, so the coin is anchored at the centre
  // of the round left end.
  GameObject* coin = node(coins, "Coin", {0.0f, 0.5f}, {48.0f, 0.0f}, {84.0f, 84.0f});
  image(coin, {1.0f, 0.78f, 0.2f, 1.0f}, ImageShape::Circle);
  label(coin, "$", 56.0f, 3.0f);
  Text* balance = label(coins, "5.00", 56.0f, 4.0f);
  balance->alignment = TextAlignment::MiddleRight;
  // Must follow label(), which stretches the rectangle. On a stretched one sizeDelta is relative
  // to the parent: 300 - 40 = 260 wide, then shifted 10 to the left.
  RectTransform::of(balance->gameObject()).sizeDelta = {-40.0f, 0.0f};
  RectTransform::of(balance->gameObject()).anchoredPosition = {-10.0f, 0.0f};

  // A round settings button with a glyph icon, top right.
  GameObject* settings = node(root, "Settings", {1.0f, 1.0f}, {-110.0f, -300.0f}, {130.0f, 130.0f});
  Image* gear = image(settings, {0.35f, 0.55f, 1.0f, 1.0f}, ImageShape::Circle);
  gear->shadow = true;
  label(settings, "\u2699", 90.0f, 3.0f);
  settings->addComponent<Button>();

  // Middle right: a radial countdown (the wheel's free spin) and the five rate stars.
  GameObject* timer = node(root, "Timer", {1.0f, 0.5f}, {-130.0f, 240.0f}, {170.0f, 170.0f});
  image(timer, {0.1f, 0.1f, 0.25f, 0.35f}, ImageShape::Circle);
  GameObject* ring = node(timer, "Ring", {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f});
  Image* ringImage = image(ring, {0.01f, 0.82f, 0.53f, 1.0f}, ImageShape::Circle);
  ringImage->fillMethod = FillMethod::Radial360;
  ringImage->fillAmount = 0.7f;
  label(timer, "03:27", 40.0f, 3.0f);

  GameObject* stars = node(root, "Stars", {0.5f, 0.0f}, {0.0f, 640.0f}, {620.0f, 120.0f});
  for (int i = 0; i < 5; ++i) {
    // The positions run 62, 186, 310, 434, 558, so the third star is at the middle of the 620 wide
    // row, with 4 units between stars.
    GameObject* star = node(stars, "Star" + std::to_string(i + 1), {0.0f, 0.5f},
                            {62.0f + 124.0f * static_cast<float>(i), 0.0f}, {120.0f, 120.0f});
    Text* glyph = label(star, "\u2605", 110.0f, 4.0f);
    glyph->color = i < 3 ? glm::vec4(1.0f, 0.82f, 0.2f, 1.0f) : glm::vec4(0.8f, 0.8f, 0.85f, 1.0f);
  }

  // Bottom: the loading bar (a horizontal fill) and the big next button; a faded "SKIP"
  // button shows group opacity, a turned one the Transform's rotation.
  GameObject* bar = node(root, "Progress", {0.5f, 0.0f}, {0.0f, 480.0f}, {760.0f, 64.0f});
  image(bar, {0.1f, 0.1f, 0.25f, 0.35f}, ImageShape::RoundedRectangle, 32.0f);
  // 8 units smaller than the bar on every side. Its radius of 24 is the bar's 32 less that margin,
  // which keeps the corners concentric.
  GameObject* fill = node(bar, "Fill", {0.5f, 0.5f}, {0.0f, 0.0f}, {744.0f, 48.0f});
  Image* fillImage = image(fill, {1.0f, 0.6f, 0.15f, 1.0f}, ImageShape::RoundedRectangle, 24.0f);
  fillImage->fillMethod = FillMethod::Horizontal;
  fillImage->fillAmount = 0.6f;

  bigButton(root, "NEXT", {0.5f, 0.0f}, {0.0f, 260.0f}, {600.0f, 190.0f}, {0.01f, 0.78f, 0.45f, 1.0f});

  Button* skip = bigButton(root, "SKIP", {1.0f, 0.0f}, {-170.0f, 560.0f}, {260.0f, 110.0f}, {0.6f, 0.4f, 1.0f, 1.0f});
  // The group is on the button's own object, so the opacity covers its image and the label below
  // it.
  skip->gameObject().addComponent<CanvasGroup>()->alpha = 0.55f;
  skip->interactable = false;

  Button* tilted = bigButton(root, "WOW", {0.0f, 0.0f}, {180.0f, 560.0f}, {240.0f, 110.0f}, {1.0f, 0.42f, 0.3f, 1.0f});
  // Turning the parent object by 12 degrees about z carries the label along.
  tilted->transform().setLocalEulerAngles({0.0f, 0.0f, 12.0f});
}

}  // namespace engine
