// The GL back end, drawn offscreen and read back.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <glm/gtx/string_cast.hpp>

#include "OffscreenGl.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/devscenes/RenderCheckScene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlRenderBackend.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Texture.hpp"
#include "support/TestRuntime.hpp"

using namespace engine;

namespace {

const glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};

testing::AssertionResult colorNear(glm::u8vec4 got, glm::vec3 expected, int tolerance) {
  const glm::ivec3 want = glm::ivec3(glm::round(expected * 255.0f));
  const glm::ivec3 have(got.r, got.g, got.b);
  const glm::ivec3 d = glm::abs(have - want);
  if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "pixel (" << have.x << ", " << have.y << ", " << have.z << ") is not within "
                                     << tolerance << " of (" << want.x << ", " << want.y << ", " << want.z << ")";
}

bool isRed(glm::u8vec4 p) { return p.r > 150 && p.g < 60 && p.b < 60; }

class RenderGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = rendertest::offscreenFrame();
    if (!window_) GTEST_SKIP() << rendertest::noGlContext;
    render_ = RenderSystem::create(window_);
    ASSERT_FALSE(render_->headless()) << "the shaders did not build in this context";
  }

  Camera* camera(glm::vec3 position, glm::vec3 target, float fov = 40.0f) {
    GameObject* o = GameObject::create("Camera");
    o->transform().setLocalPosition(position);
    if (target != position) o->transform().lookAt(target);
    auto* c = o->addComponent<Camera>();
    c->fieldOfView = fov;
    c->clearColor = background;
    return c;
  }
  // Unlit, so that the colour read back is the colour set.
  MeshRenderer* object(const char* mesh, glm::vec3 position, glm::vec3 scale, glm::vec4 color, bool lit = false) {
    GameObject* o = GameObject::create(mesh);
    o->transform().setLocalPosition(position);
    o->transform().setLocalScale(scale);
    auto* r = o->addComponent<MeshRenderer>();
    r->setMesh(mesh);
    r->setColor(color);
    r->material().lit = lit;
    r->material().transparent = color.a < 1.0f;
    return r;
  }
  PixelBuffer frame() {
    render_->render();
    return render_->readPixels();
  }
  glm::u8vec4 centre(const PixelBuffer& p) { return p.atScreen(p.width / 2, p.height / 2); }

  testsupport::TempDir temp_;
  Runtime rt_;
  Window* window_ = nullptr;
  std::unique_ptr<RenderSystem> render_;
};

TEST_F(RenderGlTest, RedCubeAtTheCentreReadsBackRedAndHidesWhenDisabled) {
  camera({0, 0, -5}, {0, 0, 0});
  MeshRenderer* cube = object("cube", {0, 0, 0}, glm::vec3(1.0f), {1, 0, 0, 1}, /*lit=*/true);
  PixelBuffer p = frame();
  ASSERT_EQ(p.width, rendertest::windowWidth);
  ASSERT_EQ(p.height, rendertest::windowHeight);
  EXPECT_TRUE(isRed(centre(p))) << "centre " << glm::to_string(glm::ivec4(centre(p)));
  EXPECT_TRUE(colorNear(p.at(0, 0), background, 2)) << "the cube is small; the corner shows the clear colour";

  cube->setEnabled(false);
  p = frame();
  EXPECT_TRUE(colorNear(centre(p), background, 2));
  cube->setEnabled(true);
  cube->gameObject().setActive(false);
  p = frame();
  EXPECT_TRUE(colorNear(centre(p), background, 2));
}

// Where a small red cube shows up on screen, for cameras that look along different axes.
struct SideCase {
  const char* name;
  glm::vec3 cameraPosition;
  glm::vec3 cameraEuler;
  glm::vec3 object;
  int expectX;  // -1 left half, +1 right half, 0 centre column
  int expectY;  // -1 lower half, +1 upper half
};

class RenderSideTest : public RenderGlTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(RenderSideTest, ObjectAppearsOnTheExpectedSide) {
  const SideCase& c = GetParam();
  Camera* cam = camera(c.cameraPosition, c.cameraPosition);
  cam->transform().setLocalEulerAngles(c.cameraEuler);
  object("cube", c.object, glm::vec3(0.5f), {1, 0, 0, 1});
  const PixelBuffer p = frame();
  // Centroid of the red pixels, in screen coordinates (y up).
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (isRed(p.atScreen(x, y))) {
        sx += x;
        sy += y;
        ++n;
      }
    }
  }
  ASSERT_GT(n, 20) << "the cube is not on screen";
  const double cx = sx / n - p.width / 2.0, cy = sy / n - p.height / 2.0;
  if (c.expectX == 0)
    EXPECT_NEAR(cx, 0.0, 2.0);
  else
    EXPECT_GT(cx * c.expectX, 10.0) << "centroid x offset " << cx;
  if (c.expectY == 0)
    EXPECT_NEAR(cy, 0.0, 2.0);
  else
    EXPECT_GT(cy * c.expectY, 10.0) << "centroid y offset " << cy;

  // The camera's own projection agrees with what was drawn.
  const glm::vec3 s = cam->worldToScreenPoint(c.object);
  EXPECT_NEAR(s.x - p.width / 2.0, cx, 3.0);
  EXPECT_NEAR(s.y - p.height / 2.0, cy, 3.0);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, RenderSideTest,
    ::testing::Values(SideCase{"PlusXIsRightLookingAlongZ", {0, 0, -6}, {0, 0, 0}, {1, 0, 0}, +1, 0},
                      SideCase{"MinusXIsLeft", {0, 0, -6}, {0, 0, 0}, {-1, 0, 0}, -1, 0},
                      SideCase{"PlusYIsUp", {0, 0, -6}, {0, 0, 0}, {0, 1.5f, 0}, 0, +1},
                      // Turned 90 degrees clockwise seen from above, the camera looks along +x
                      // and its right is -z.
                      SideCase{"TurnedCameraSeesMinusZOnTheRight", {-6, 0, 0}, {0, 90, 0}, {0, 0, -1}, +1, 0},
                      SideCase{"LookingBackAlongMinusZFlipsSides", {0, 0, 6}, {0, 180, 0}, {1, 0, 0}, -1, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RenderGlTest, LensShiftMovesThePictureAndTheProjectionsAlike) {
  Camera* cam = camera({0, 0, -6}, {0, 0, 0});
  // Half the half-height up and a quarter of the half-width to the left.
  cam->lensShift = {-0.25f, 0.5f};
  object("cube", {0, 0, 0}, glm::vec3(0.5f), {1, 0, 0, 1});
  const PixelBuffer p = frame();
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (isRed(p.atScreen(x, y))) {
        sx += x;
        sy += y;
        ++n;
      }
  ASSERT_GT(n, 20);
  EXPECT_NEAR(sx / n, p.width * 0.375, 2.0);
  EXPECT_NEAR(sy / n, p.height * 0.75, 2.0);
  const glm::vec3 s = cam->worldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(s.x, p.width * 0.375, 0.5);
  EXPECT_NEAR(s.y, p.height * 0.75, 0.5);
  // A ray through that pixel passes through the cube's centre.
  const engine::Ray ray = cam->screenPointToRay({s.x, s.y});
  const glm::vec3 at = ray.at(glm::length(ray.origin));
  EXPECT_NEAR(glm::length(at), 0.0f, 0.05f);
}

TEST_F(RenderGlTest, MirroredObjectsStillShowTheirFrontFaces) {
  camera({0, 0, -5}, {0, 0, 0});
  // A negative scale reverses the winding of every triangle; culling must follow.
  object("cube", {0, 0, 0}, {-1, 1, 1}, {1, 0, 0, 1});
  EXPECT_TRUE(isRed(centre(frame())));
}

TEST_F(RenderGlTest, SkyGradientRunsFromTopToBottomColour) {
  Camera* cam = camera({0, 0, -5}, {0, 0, 0});
  cam->skyGradient = true;
  cam->skyTop = {0.2f, 0.4f, 0.9f, 1.0f};
  cam->skyBottom = {0.9f, 0.95f, 1.0f, 1.0f};
  const PixelBuffer p = frame();
  EXPECT_TRUE(colorNear(p.at(5, 0), glm::vec3(cam->skyTop), 6));
  EXPECT_TRUE(colorNear(p.at(5, p.height - 1), glm::vec3(cam->skyBottom), 6));
  EXPECT_TRUE(colorNear(centre(p), glm::vec3(cam->skyTop + cam->skyBottom) * 0.5f, 6));

  // The sky fills in behind opaque objects and under transparent ones.
  object("cube", {0, 0, 0}, glm::vec3(0.5f), {1, 0, 0, 1});
  object("quad", {0, -1.5f, 0}, glm::vec3(0.8f), {0, 0, 0, 0.5f});
  const PixelBuffer q = frame();
  EXPECT_TRUE(colorNear(centre(q), {1, 0, 0}, 2));
  // The gradient is vertical: the same row beside the quad shows the sky it covers.
  const glm::vec3 at = cam->worldToScreenPoint({0, -1.5f, 0});
  const glm::u8vec4 under = q.atScreen(static_cast<int>(at.x), static_cast<int>(at.y));
  const glm::u8vec4 beside = q.atScreen(2, static_cast<int>(at.y));
  EXPECT_TRUE(colorNear(under, glm::vec3(beside) / 255.0f * 0.5f, 4)) << "half-black over the sky";
}

TEST_F(RenderGlTest, TransparentObjectsBlendFarToNearAfterOpaqueOnes) {
  camera({0, 0, -5}, {0, 0, 0});
  // Created near first and before the opaque wall behind: drawing order must not follow
  // creation order.
  object("quad", {0, 0, -1}, glm::vec3(3.0f), {1, 0, 0, 0.5f});
  object("quad", {0, 0, 0}, glm::vec3(3.0f), {0, 1, 0, 0.5f});
  object("quad", {0, 0, 1}, glm::vec3(3.0f), {0, 0, 1, 1});
  const PixelBuffer p = frame();
  // red over (green over blue): 0.5 red + 0.25 green + 0.25 blue.
  EXPECT_TRUE(colorNear(centre(p), {0.5f, 0.25f, 0.25f}, 4));
  EXPECT_EQ(render_->stats().opaqueBatches, 1);
}

// Distinct colours for the 16 swatches, indexed by column + 4 * row, row 0 at the bottom.
glm::u8vec4 swatchColor(int col, int row) {
  return {static_cast<std::uint8_t>(40 + col * 60), static_cast<std::uint8_t>(40 + row * 60),
          static_cast<std::uint8_t>(col == row ? 220 : 20), 255};
}

struct SwatchCase {
  glm::vec2 offset;
  int col, row;
};

TEST_F(RenderGlTest, TextureOffsetAndScaleSelectTheSwatchOfAPngAtlas) {
  // Written as a PNG (top row first) under a temporary assets folder, so that the test runs
  // the file path: decoding, the bottom-up flip and the upload.
  const int swatch = 8, size = 4 * swatch;
  PixelBuffer png;
  png.width = png.height = size;
  png.rgba.resize(static_cast<std::size_t>(size * size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int rowFromBottom = (size - 1 - y) / swatch;
      const glm::u8vec4 c = swatchColor(x / swatch, rowFromBottom);
      std::copy_n(&c.x, 4, png.rgba.data() + (static_cast<std::size_t>(y) * size + x) * 4);
    }
  }
  std::filesystem::create_directories(temp_.path() / "Textures");
  ASSERT_TRUE(Window::writePng((temp_.path() / "Textures" / "Atlas.png").string(), png));
  Resources::setRoot(temp_.path());
  Texture::reloadAll();

  camera({0, 0, -5}, {0, 0, 0});
  MeshRenderer* quad = object("quad", {0, 0, 0}, glm::vec3(3.0f), {1, 1, 1, 1});
  quad->setTexture("Textures/Atlas");
  quad->setTextureScale({0.25f, 0.25f});
  for (const SwatchCase& c :
       {SwatchCase{{0.5f, 0.75f}, 2, 3}, SwatchCase{{0.0f, 0.0f}, 0, 0}, SwatchCase{{0.75f, 0.25f}, 3, 1}}) {
    quad->setTextureOffset(c.offset);
    EXPECT_TRUE(colorNear(centre(frame()), glm::vec3(swatchColor(c.col, c.row)) / 255.0f, 3))
        << "offset " << c.offset.x << ", " << c.offset.y << " should show column " << c.col << ", row " << c.row;
  }
  Resources::setRoot(COATWORK_DEFAULT_ASSETS);
}

// The GL back end draws a batch either as an instanced draw or, on software rasterizers,
// with the instances applied on the CPU; both must give the same picture.
TEST_F(RenderGlTest, InstancedAndCpuAppliedBatchesDrawTheSamePicture) {
  auto* gl = dynamic_cast<GlRenderBackend*>(&render_->backend());
  ASSERT_NE(gl, nullptr);
  Camera* cam = camera({0, 3, -6}, {0, 0, 0});
  GameObject* sun = GameObject::create("Light");
  sun->transform().setLocalEulerAngles({50, 20, 0});
  sun->addComponent<Light>();
  for (int i = 0; i < 6; ++i) {
    MeshRenderer* r =
        object(i % 2 ? "sphere" : "cube", {static_cast<float>(i % 3) - 1.0f, static_cast<float>(i / 3) - 0.5f, 0},
               {0.6f, 0.4f + 0.1f * static_cast<float>(i), 0.5f}, {0.9f, 0.5f, 0.2f, 1}, /*lit=*/true);
    r->gameObject().transform().setLocalEulerAngles({10.0f * static_cast<float>(i), 25.0f * static_cast<float>(i), 0});
  }
  object("cube", {1.2f, 1.2f, 0}, {-0.5f, 0.5f, 0.5f}, {0.2f, 0.6f, 1.0f, 1}, true);  // mirrored
  // Flattened to nothing along y, as decorations are before they grow: still lit from above.
  MeshRenderer* flat = object("cube", {0, -1.6f, -1.5f}, {1.0f, 0.0f, 1.0f}, {0.2f, 0.8f, 0.4f, 1}, true);
  MeshRenderer* swatch = object("cube", {-1.3f, 1.2f, 0}, glm::vec3(0.6f), {1, 1, 1, 1}, true);
  swatch->setTexture("Builtin/SoftDot");
  swatch->setTextureScale({0.5f, 0.5f});
  swatch->setTextureOffset({0.25f, 0.25f});
  object("quad", {0.3f, 0.2f, -1.0f}, glm::vec3(1.2f), {1, 1, 1, 0.4f});

  gl->setHardwareInstancing(true);
  const PixelBuffer instanced = frame();
  gl->setHardwareInstancing(false);
  const PixelBuffer applied = frame();
  ASSERT_EQ(instanced.rgba.size(), applied.rgba.size());
  int differing = 0;
  for (std::size_t i = 0; i < instanced.rgba.size(); ++i)
    differing += std::abs(instanced.rgba[i] - applied.rgba[i]) > 2 ? 1 : 0;
  EXPECT_LE(differing, 8) << "of " << instanced.rgba.size() << " channels";

  const glm::vec3 at = cam->worldToScreenPoint(flat->transform().position());
  const glm::u8vec4 top = applied.atScreen(static_cast<int>(at.x), static_cast<int>(at.y));
  EXPECT_GT(top.g, 120) << "the flattened cube's top is lit, not black: " << glm::to_string(glm::ivec4(top));
}

// With the instances applied on the CPU, each mesh keeps the index list of its copies: the
// batches of a frame take turns between meshes, and a list built anew for every batch would
// be built and uploaded in every draw.
TEST_F(RenderGlTest, CpuAppliedBatchesKeepOneIndexListPerMesh) {
  auto* gl = dynamic_cast<GlRenderBackend*>(&render_->backend());
  ASSERT_NE(gl, nullptr);
  gl->setHardwareInstancing(false);
  camera({0, 0, -8}, {0, 0, 0});
  // Cubes, spheres and quads in turn, and a second batch of cubes that is lit.
  for (int i = 0; i < 9; ++i)
    object(i % 3 == 0   ? "cube"
           : i % 3 == 1 ? "sphere"
                        : "quad",
           {static_cast<float>(i % 3) - 1.0f, 0, 0}, glm::vec3(0.4f), {1, 0, 0, 1}, /*lit=*/i == 0);
  const PixelBuffer first = frame();
  EXPECT_EQ(render_->stats().drawCalls, 4);
  EXPECT_EQ(gl->indexListUploads(), 3u) << "one list per mesh";
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(gl->indexListUploads(), 3u) << "the frames after the first build no list";
  // More cubes than the list holds copies for: the cubes' list grows, the others stay.
  for (int i = 0; i < 4; ++i) object("cube", {0, 1.0f, static_cast<float>(i)}, glm::vec3(0.3f), {0, 0, 1, 1});
  frame();
  EXPECT_EQ(gl->indexListUploads(), 4u);
  frame();
  EXPECT_EQ(gl->indexListUploads(), 4u);
  EXPECT_TRUE(isRed(centre(first))) << glm::to_string(glm::ivec4(centre(first)));
}

TEST_F(RenderGlTest, FiveHundredCubesTakeOneDrawCall) {
  camera({0, 5, -30}, {0, 0, 0});
  for (int i = 0; i < 500; ++i) {
    // Different colours and sizes do not split the batch; only mesh, texture, lighting and
    // winding do.
    object("cube", {static_cast<float>(i % 25) * 0.5f - 6.0f, static_cast<float>(i / 25) * 0.5f - 5.0f, 0},
           glm::vec3(0.4f), {static_cast<float>(i % 2), 0.5f, 1.0f, 1.0f});
  }
  const PixelBuffer p = frame();
  EXPECT_EQ(render_->stats().drawCalls, 1);
  EXPECT_EQ(render_->stats().instances, 500);
  EXPECT_EQ(render_->stats().triangles, 500 * 12);
  // And they are really drawn: most of the middle of the picture is covered.
  int covered = 0;
  for (int x = 0; x < p.width; ++x) covered += colorNear(p.atScreen(x, p.height / 2), background, 2) ? 0 : 1;
  EXPECT_GT(covered, p.width / 2);
}

TEST_F(RenderGlTest, ScreenshotWritesTheFrameTopRowFirst) {
  camera({0, 0, -5}, {0, 0, 0});
  object("cube", {0, 1.2f, 0}, glm::vec3(0.8f), {1, 0, 0, 1});  // in the upper half
  render_->render();
  const std::string path = (temp_.path() / "shot.png").string();
  window_->requestScreenshot(path);
  window_->endFrame();
  ASSERT_TRUE(window_->lastScreenshotOk());
  auto bytes = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  std::string error;
  auto image = Texture::decodePng(bytes, error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->width(), rendertest::windowWidth);
  // Texture rows are bottom-up: the cube must be in the upper rows, not the lower ones.
  EXPECT_TRUE(isRed(image->texel(image->width() / 2, image->height() * 3 / 4)));
  EXPECT_FALSE(isRed(image->texel(image->width() / 2, image->height() / 4)));

  LogCapture log;
  window_->requestScreenshot((temp_.path() / "no such folder" / "shot.png").string());
  window_->endFrame();
  EXPECT_FALSE(window_->lastScreenshotOk());
  EXPECT_TRUE(log.contains("window: screenshot"));
}

TEST_F(RenderGlTest, RenderCheckSceneDrawsEveryKindWithoutFaults) {
  LogCapture log;
  buildRenderCheckScene();
  for (int i = 0; i < 20; ++i) render_->advance(1.0f / 60.0f);
  const PixelBuffer p = frame();
  const RenderStats& s = render_->stats();
  EXPECT_EQ(s.views, 1);
  EXPECT_GE(s.opaqueBatches, 6) << "plane, cube, sphere, cylinder, cone, wedge, textured quad and cube, confetti";
  EXPECT_GE(s.transparentBatches, 2) << "shadows, glass, paint drops";
  EXPECT_GT(s.instances, 100) << "tiles and particles";
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.find("render:"), std::string::npos) << line;
  }
  if (const char* out = std::getenv("COATWORK_RENDER_CHECK_PNG")) Window::writePng(out, p);
}

}  // namespace
