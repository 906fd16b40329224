// UI drawing in a real GL context (SDL's offscreen driver), read back pixel by pixel.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/OffscreenGl.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ImmediateGui.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRenderer.hpp"
#include "engine/ui/UiSystem.hpp"
#include "support/CaseName.hpp"

using namespace engine;

namespace {

const glm::vec4 red{1, 0, 0, 1};
const glm::vec4 black{0, 0, 0, 1};

bool isRed(glm::u8vec4 p) { return p.r > 200 && p.g < 40 && p.b < 40; }
bool isBlack(glm::u8vec4 p) { return p.r < 20 && p.g < 20 && p.b < 20; }

class UiDrawGl : public ::testing::Test {
 protected:
  void SetUp() override {
    window = rendertest::offscreenFrame();
    if (!window) GTEST_SKIP() << rendertest::noGlContext;
    ui = rt.addSystem(UiSystem::gl());
    canvas = uitest::makeCanvas();
    // Every frame starts from black: a full-screen backdrop is the canvas's first graphic.
    uitest::addImage(canvas, black);
  }

  PixelBuffer draw() {
    ui->gui();
    ui->render();
    return window->readPixels();
  }

  int count(const PixelBuffer& px, const std::function<bool(glm::u8vec4)>& pred) const {
    int n = 0;
    for (int y = 0; y < px.height; ++y)
      for (int x = 0; x < px.width; ++x) n += pred(px.atScreen(x, y)) ? 1 : 0;
    return n;
  }

  Runtime rt;
  Window* window = nullptr;
  UiSystem* ui = nullptr;
  GameObject* canvas = nullptr;
};

struct FillCase {
  const char* what;
  FillMethod method;
  float amount;
  std::vector<glm::vec2> filled;  // fractions of the screen, from the lower left
  std::vector<glm::vec2> empty;
};

class UiFills : public UiDrawGl, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiFills, CoverTheirPartOfTheRectangle) {
  const FillCase& c = GetParam();
  Image* img = uitest::addImage(uitest::makeStretched(canvas, "Bar"), red);
  img->fillMethod = c.method;
  img->fillAmount = c.amount;
  const PixelBuffer px = draw();
  ASSERT_FALSE(px.empty());
  const auto at = [&](glm::vec2 f) {
    return px.atScreen(static_cast<int>(f.x * static_cast<float>(px.width - 1)),
                       static_cast<int>(f.y * static_cast<float>(px.height - 1)));
  };
  for (glm::vec2 f : c.filled) EXPECT_TRUE(isRed(at(f))) << c.what << " at " << f.x << ", " << f.y;
  for (glm::vec2 f : c.empty) EXPECT_TRUE(isBlack(at(f))) << c.what << " at " << f.x << ", " << f.y;
}

INSTANTIATE_TEST_SUITE_P(
    Fills, UiFills,
    ::testing::Values(
        // Half a horizontal fill is the left half, on every row.
        FillCase{"horizontal 0.5",
                 FillMethod::Horizontal,
                 0.5f,
                 {{0.02f, 0.02f}, {0.47f, 0.5f}, {0.3f, 0.98f}},
                 {{0.53f, 0.02f}, {0.6f, 0.5f}, {0.98f, 0.98f}}},
        FillCase{"horizontal 0", FillMethod::Horizontal, 0.0f, {}, {{0.02f, 0.5f}, {0.5f, 0.5f}}},
        // Radial from the top, clockwise: a quarter is the upper right quadrant.
        FillCase{"radial 0.25",
                 FillMethod::Radial360,
                 0.25f,
                 {{0.75f, 0.75f}, {0.55f, 0.95f}, {0.95f, 0.55f}},
                 {{0.25f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.25f}}},
        FillCase{"radial 0.75",
                 FillMethod::Radial360,
                 0.75f,
                 {{0.75f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.25f}},
                 {{0.25f, 0.75f}}},
        FillCase{"no fill method ignores the amount", FillMethod::None, 0.3f, {{0.02f, 0.02f}, {0.98f, 0.98f}}, {}}),
    testsupport::CaseNameOfWhat());

TEST_F(UiDrawGl, ShapesLeaveTheirCornersEmpty) {
  Image* rounded = uitest::addImage(uitest::makeStretched(canvas, "Rounded"), red);
  rounded->shape = ImageShape::RoundedRectangle;
  rounded->cornerRadius = 400;
  PixelBuffer px = draw();
  EXPECT_TRUE(isBlack(px.atScreen(1, 1)));
  EXPECT_TRUE(isRed(px.atScreen(px.width / 2, 1)));
  EXPECT_TRUE(isRed(px.atScreen(1, px.height / 2)));

  rounded->shape = ImageShape::Circle;  // an ellipse in the tall screen rectangle
  px = draw();
  EXPECT_TRUE(isBlack(px.atScreen(px.width / 8, px.height / 8)));
  EXPECT_TRUE(isRed(px.atScreen(px.width / 2, px.height / 2)));
  EXPECT_TRUE(isRed(px.atScreen(px.width / 2, 3)));
}

TEST_F(UiDrawGl, TextDrawsGlyphPixelsInsideItsRectangleAndIsCached) {
  GameObject* o = uitest::makeChild(canvas, "Label", {0, 0}, {1000, 400});
  auto* label = o->addComponent<Text>();
  label->text = "LEVEL 7";
  label->fontSize = 200;
  const auto white = [](glm::u8vec4 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  PixelBuffer px = draw();
  const int lit = count(px, white);
  EXPECT_GT(lit, 100);
  const UiRect bounds = RectTransform::of(*o).frame()->screenBounds();
  int outside = 0;
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x)
      if (white(px.atScreen(x, y)) && !bounds.contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}))
        ++outside;
  EXPECT_EQ(outside, 0);

  // Colour changes reuse the texture; a new text uploads once.
  const auto uploads = ui->renderer()->textureUploads();
  label->color = glm::vec4(1, 1, 0, 1);
  draw();
  draw();
  EXPECT_EQ(ui->renderer()->textureUploads(), uploads);
  label->text = "LEVEL 8";
  draw();
  draw();
  EXPECT_EQ(ui->renderer()->textureUploads(), uploads + 1);

  // An outline adds pixels of its own colour around the glyphs.
  label->color = glm::vec4(1.0f);
  label->outlineWidth = 12;
  label->outlineColor = glm::vec4(0, 0, 1, 1);
  px = draw();
  EXPECT_GT(count(px, [](glm::u8vec4 p) { return p.b > 200 && p.r < 40; }), 50);
  EXPECT_GT(count(px, white), lit / 2);

  label->text.clear();
  EXPECT_EQ(count(draw(), white), 0);
}

TEST_F(UiDrawGl, ButtonsWithLabelsAreTwoDrawsAndOverlapsKeepTheirOrder) {
  // Four buttons with labels over the backdrop: every shape in one draw, every label in one.
  for (int i = 0; i < 4; ++i) {
    GameObject* b = uitest::makeChild(canvas, "Button", {-400.0f + 260.0f * static_cast<float>(i), 600.0f}, {220, 220});
    Image* img = uitest::addImage(b, glm::vec4(0.2f, 0.2f, 0.8f, 1.0f));
    img->shape = ImageShape::RoundedRectangle;
    img->shadow = true;
    b->addComponent<Text>()->text = "GO";
  }
  draw();
  const auto before = ui->renderer()->drawCalls();
  draw();
  EXPECT_EQ(ui->renderer()->drawCalls() - before, 2u);

  // A panel laid over half a label hides that half, though both come after the label's
  // own backdrop and the panel could otherwise join the first draw.
  GameObject* label = uitest::makeChild(canvas, "Label", {0, -300}, {1000, 400});
  auto* text = label->addComponent<Text>();
  text->text = "HHHHHH";
  text->fontSize = 300;
  const glm::vec4 green(0, 1, 0, 1);
  uitest::addImage(uitest::makeChild(canvas, "Cover", {250, -300}, {500, 400}), green);
  const PixelBuffer px = draw();
  const UiRect bounds = RectTransform::of(*label).frame()->screenBounds();
  const auto white = [](glm::u8vec4 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  int leftWhite = 0, rightWhite = 0, rightGreen = 0;
  for (int y = static_cast<int>(bounds.min.y) + 1; y < static_cast<int>(bounds.max().y) - 1; ++y) {
    for (int x = static_cast<int>(bounds.min.x) + 1; x < static_cast<int>(bounds.max().x) - 1; ++x) {
      const glm::u8vec4 p = px.atScreen(x, y);
      const bool right = static_cast<float>(x) > bounds.center().x + 1.0f;
      if (white(p)) (right ? rightWhite : leftWhite)++;
      if (right && p.g > 200 && p.r < 40) ++rightGreen;
    }
  }
  EXPECT_GT(leftWhite, 20);
  EXPECT_EQ(rightWhite, 0);
  EXPECT_GT(rightGreen, 100);
}

TEST_F(UiDrawGl, TextAtlasStartsOverAndGrowsUntilTheLabelsOnScreenFit) {
  // A page too small for even one label: it has to start over and grow within the frame.
  ui->renderer()->setFirstAtlasSize(32);
  std::vector<GameObject*> labels;
  const char* words[] = {"AB", "CD", "EF", "GH"};
  for (int i = 0; i < 4; ++i) {
    GameObject* o =
        uitest::makeChild(canvas, words[i], {i % 2 == 0 ? -270.0f : 270.0f, i < 2 ? 480.0f : -480.0f}, {520, 900});
    auto* t = o->addComponent<Text>();
    t->text = words[i];
    t->fontSize = 320;
    labels.push_back(o);
  }
  const auto white = [](glm::u8vec4 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  const auto whiteIn = [&](const PixelBuffer& px, GameObject* o) {
    const UiRect b = RectTransform::of(*o).frame()->screenBounds();
    int n = 0;
    for (int y = static_cast<int>(b.min.y); y < static_cast<int>(b.max().y); ++y)
      for (int x = static_cast<int>(b.min.x); x < static_cast<int>(b.max().x); ++x)
        n += white(px.atScreen(x, y)) ? 1 : 0;
    return n;
  };
  // Every frame shows every label, the first one too, while the page starts over under it.
  const PixelBuffer first = draw();
  EXPECT_GT(ui->renderer()->atlasSize(), 32);
  std::vector<int> counts;
  for (GameObject* o : labels) {
    counts.push_back(whiteIn(first, o));
    EXPECT_GT(counts.back(), 20) << o->name();
  }
  // Labels placed before the last start of the first frame move to the new page in the
  // next one; after that nothing is uploaded and the pixels stay the same.
  const PixelBuffer second = draw();
  const auto uploads = ui->renderer()->textureUploads();
  const PixelBuffer third = draw();
  draw();
  EXPECT_EQ(ui->renderer()->textureUploads(), uploads);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(whiteIn(second, labels[i]), counts[i]) << labels[i]->name();
    EXPECT_EQ(whiteIn(third, labels[i]), counts[i]) << labels[i]->name();
  }
}

TEST_F(UiDrawGl, GroupOpacityMultipliesAndZeroDrawsNothing) {
  GameObject* panel = uitest::makeStretched(canvas, "Panel");
  auto* group = panel->addComponent<CanvasGroup>();
  uitest::addImage(panel, red);
  GameObject* inner = uitest::makeChild(panel, "Inner", {0, 0}, {400, 400});
  uitest::addImage(inner, glm::vec4(0, 1, 0, 1));
  inner->addComponent<Text>()->text = "HI";

  group->alpha = 0.0f;
  EXPECT_EQ(count(draw(), [](glm::u8vec4 p) { return !isBlack(p); }), 0);

  group->alpha = 0.5f;
  const PixelBuffer px = draw();
  const glm::u8vec4 corner = px.atScreen(2, 2);
  EXPECT_NEAR(corner.r, 128, 8);
  EXPECT_LT(corner.g, 10);
  const glm::u8vec4 centre = px.atScreen(px.width / 2, px.height / 2 - 10);
  EXPECT_NEAR(centre.g, 128, 8);
}

TEST_F(UiDrawGl, TexturesStretchOverTheImageTintedByItsColour) {
  // Two texels, red on the left and green on the right, bottom-up RGBA.
  Texture::add("Generated/UiTwoTexels", 2, 1, {255, 0, 0, 255, 0, 255, 0, 255});
  Image* img = uitest::addImage(uitest::makeStretched(canvas, "Picture"));
  img->texture = "Generated/UiTwoTexels";
  PixelBuffer px = draw();
  EXPECT_TRUE(isRed(px.atScreen(5, px.height / 2)));
  const glm::u8vec4 right = px.atScreen(px.width - 5, px.height / 2);
  EXPECT_TRUE(right.g > 200 && right.r < 40) << int(right.r) << "," << int(right.g);

  img->color = glm::vec4(0.5f, 1.0f, 1.0f, 1.0f);
  EXPECT_NEAR(draw().atScreen(5, px.height / 2).r, 128, 4);

  // A path that names nothing is reported once and the plain shape is drawn.
  LogCapture log;
  img->texture = "UI/NoSuchPicture";
  img->color = red;
  px = draw();
  draw();
  EXPECT_TRUE(isRed(px.atScreen(px.width - 5, px.height / 2)));
  EXPECT_EQ(log.count("no texture \"UI/NoSuchPicture\""), 1u) << testing::PrintToString(log.lines());
}

class Curtain : public ImmediateGui {
 public:
  float alpha = 1.0f;
  void onGUI(GuiEvent& e) override {
    e.tint.a = alpha;
    e.drawRect(GuiEvent::screenRect(), glm::vec4(0.05f, 0.05f, 0.05f, 1.0f));
  }
};

TEST_F(UiDrawGl, GuiRectangleCoversTheCanvasesWithItsTintAlpha) {
  uitest::addImage(uitest::makeStretched(canvas, "Panel"), red);
  auto* curtain = GameObject::create("Fader")->addComponent<Curtain>();
  const auto near13 = [](glm::u8vec4 p) { return std::abs(p.r - 13) <= 2 && p.g <= 15 && p.b <= 15; };
  PixelBuffer px = draw();
  EXPECT_EQ(count(px, near13), px.width * px.height);

  curtain->alpha = 0.5f;
  px = draw();
  EXPECT_NEAR(px.atScreen(px.width / 2, px.height / 2).r, (255 + 13) / 2, 3);
}

TEST(UiShader, CompilesAsGlslEs300) {
  Window* window = rendertest::offscreenWindow();
  if (!window) GTEST_SKIP() << "no GL context can be created here";
  // A second, hidden window with a GLES 3.0 context; the shared window's context comes back after.
  int flags = 0;
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_FLAGS, &flags);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);  // forward compatibility is a desktop GL flag
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* w = SDL_CreateWindow("es", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext ctx = w ? SDL_GL_CreateContext(w) : nullptr;
  std::string log = std::string("no GLES 3.0 context: ") + SDL_GetError();
  if (ctx) log = UiRenderer::compileCheck(true);
  if (ctx) SDL_GL_DeleteContext(ctx);
  if (w) SDL_DestroyWindow(w);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, flags);
  window->makeCurrent();
  if (!ctx) GTEST_SKIP() << log;
  EXPECT_EQ(log, "");
  EXPECT_EQ(UiRenderer::compileCheck(false), "");
}

}  // namespace
