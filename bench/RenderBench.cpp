// Frame cost of the 3D pass at the game's 540x960 portrait size, drawn offscreen (Mesa's
// llvmpipe on machines without a GPU). Every frame is a whole Runtime frame (window events,
// 3D, UI, swap) followed by glFinish, so the GPU's work is inside the measurement.
//
//   BM_FrameBudget/S       in turn in one run: an empty frame (the sky, swap), 500 wall tiles
//                          with a light, and the tiles with a dozen UI widgets over them;
//                          medians and ratios to the empty frame; S samples per pixel (0: no
//                          multisampling, 4: what the game asks for), side by side
//                          and beside them the raw-GL floor: the 500 tiles' frame drawn with
//                          plain GL calls in the same window (see RawTileFloor)
//   BM_TileFrame           100, 500 and 2000 tiles alone: how the cost grows with the count
//   BM_RenderSubmitNull    the render system's own CPU work for 500 tiles, null back end

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/sdl/SdlWindow.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Gl.hpp"
#include "engine/render/GlShader.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

using namespace engine;

namespace {

struct FrameRig {
  std::unique_ptr<Runtime> runtime;
  Window* window = nullptr;
  RenderSystem* render = nullptr;

  explicit FrameRig(bool withUi, int samples = 0) {
    Log::setQuiet(true);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RuntimeOptions options;
    options.headless = false;
    runtime = std::make_unique<Runtime>(options);
    WindowOptions wo;
    wo.offscreen = true;
    wo.vsync = false;
    wo.width = 540;
    wo.height = 960;
    wo.samples = samples;
    auto w = SdlWindow::create(wo);
    if (!w) return;
    window = runtime->addSystem(std::move(w));
    render = runtime->addSystem(RenderSystem::create(window));
    if (withUi) runtime->addSystem(UiSystem::gl());
  }
  ~FrameRig() {
    runtime.reset();
    Log::setQuiet(false);
  }
  bool ok() const { return window && render && !render->headless(); }

  void frame() {
    runtime->frame(1.0 / 60.0);
    render->finish();
  }
};

void camera() {
  GameObject* cam = GameObject::create("Main Camera");
  cam->transform().setLocalPosition({0.0f, 2.0f, -60.0f});
  cam->transform().lookAt({0.0f, 0.0f, 0.0f});
  auto* c = cam->addComponent<Camera>();
  c->fieldOfView = 16.0f;
  c->skyGradient = true;
  GameObject* sun = GameObject::create("Light");
  sun->transform().setLocalEulerAngles({40.0f, 25.0f, 0.0f});
  sun->addComponent<Light>();
}

// A 20 x 25 board of tiles with gaps, some painted, drawn as the game draws them; returns
// their common parent.
GameObject* tiles(int count) {
  GameObject* board = GameObject::create("Board");
  for (int i = 0; i < count; ++i) {
    GameObject* t = GameObject::create("Tile");
    t->transform().setParent(&board->transform(), false);
    t->transform().setLocalPosition(
        {static_cast<float>(i % 20) * 0.55f - 5.2f, static_cast<float>(i / 20) * 0.55f - 6.6f, 0.0f});
    // The game's tile: a flat square facing the camera (two triangles).
    t->transform().setLocalScale({0.5f, 0.5f, 1.0f});
    auto* r = t->addComponent<MeshRenderer>();
    r->setMesh("quad");
    r->setColor(i % 3 == 0 ? glm::vec4(0.6f, 0.4f, 1.0f, 1.0f) : glm::vec4(0.86f, 0.87f, 0.9f, 1.0f));
  }
  return board;
}

// Twelve widgets the way the game's screens use them: four buttons with labels, a coin
// counter, a progress bar, a title and a round icon; returns the canvas.
GameObject* widgets() {
  GameObject* root = GameObject::create("Canvas");
  root->addComponent<Canvas>();
  auto add = [&](const char* name, glm::vec2 anchor, glm::vec2 size) {
    GameObject* o = GameObject::create(name);
    o->transform().setParent(&root->transform(), false);
    auto& rt = RectTransform::of(*o);
    rt.setAnchors(anchor, anchor);
    rt.sizeDelta = size;
    return o;
  };
  for (int i = 0; i < 4; ++i) {
    GameObject* b = add("Button", {0.2f + 0.2f * static_cast<float>(i), 0.1f}, {180, 180});
    auto* img = b->addComponent<Image>();
    img->shape = ImageShape::RoundedRectangle;
    img->color = {1.0f, 0.78f, 0.24f, 1.0f};
    img->shadow = true;
    b->addComponent<Button>();
    GameObject* label = add("Label", {0.2f + 0.2f * static_cast<float>(i), 0.1f}, {180, 80});
    auto* text = label->addComponent<Text>();
    text->text = "GO";
    text->outlineWidth = 4.0f;
  }
  GameObject* coins = add("Coins", {0.75f, 0.95f}, {360, 90});
  coins->addComponent<Text>()->text = "12.50";
  GameObject* bar = add("Progress", {0.5f, 0.85f}, {700, 40});
  auto* fill = bar->addComponent<Image>();
  fill->shape = ImageShape::RoundedRectangle;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0.6f;
  GameObject* title = add("Title", {0.5f, 0.9f}, {800, 120});
  auto* t = title->addComponent<Text>();
  t->text = "LEVEL 12";
  t->fontSize = 96.0f;
  t->outlineWidth = 6.0f;
  GameObject* icon = add("Icon", {0.1f, 0.95f}, {110, 110});
  icon->addComponent<Image>()->shape = ImageShape::Circle;
  return root;
}

void runFrames(benchmark::State& state, FrameRig& rig) {
  if (!rig.ok()) {
    state.SkipWithError("no GL context (needs SDL's offscreen driver and Mesa)");
    return;
  }
  for (int i = 0; i < 3; ++i) rig.frame();  // uploads and caches out of the measurement
  for (auto _ : state) rig.frame();
  state.counters["drawCalls"] = rig.render->stats().drawCalls;
  state.counters["instances"] = rig.render->stats().instances;
}

void BM_TileFrame(benchmark::State& state) {
  FrameRig rig(false);
  if (rig.ok()) {
    camera();
    tiles(static_cast<int>(state.range(0)));
  }
  runFrames(state, rig);
}
BENCHMARK(BM_TileFrame)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// The floor under the 500 tiles' frame: the same picture drawn the way a hand-written GL
// program for exactly this scene would, in the same window and so at the same sample count.
// The sky is the same strip of bands with its colours worked out per vertex; the tiles' world
// positions and lit colours are worked out on the CPU once, and each frame uploads them
// (a board's tiles change colour as they are painted) and draws them with one glDrawElements,
// with the depth test the scene needs; then the swap and glFinish, as the engine's frame.
// What the engine adds over this is its own cost: finding, sorting and batching the
// renderers, applying the instances, its state changes and its window's frame.
class RawTileFloor {
 public:
  RawTileFloor(GameObject* board, const Camera& camera, const Light& light, glm::ivec2 size) : size_(size) {
    const std::string prelude = glslPrelude(false);
    std::string error;
    sky_ = linkShaderProgram(prelude + R"(
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 vColor;
void main() {
  float height = float(gl_VertexID / 2) / 16.0;
  vColor = mix(uBottom, uTop, smoothstep(0.0, 1.0, height));
  gl_Position = vec4((gl_VertexID % 2) == 0 ? -1.0 : 1.0, height * 2.0 - 1.0, 1.0, 1.0);
})",
                             prelude + "in vec4 vColor;\nout vec4 fragColor;\nvoid main() { fragColor = vColor; }\n",
                             error);
    tiles_ = linkShaderProgram(
        prelude + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
flat out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
})",
        prelude + "flat in vec4 vColor;\nout vec4 fragColor;\nvoid main() { fragColor = vColor; }\n", error);
    ok_ = sky_ && tiles_;
    skyTop_ = camera.skyTop;
    skyBottom_ = camera.skyBottom;
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    viewProjection_ = camera.projectionMatrix(aspect) * camera.viewMatrix();
    // The engine's lighting for a flat face: wrapped diffuse over the ambient colour.
    const Mesh* quad = Mesh::find("quad");
    const glm::vec3 toLight = -light.direction();
    const glm::vec3 lightColor = glm::vec3(light.color) * light.intensity;
    for (const Transform* t : board->transform().children()) {
      const auto* r = t->gameObject().getComponent<MeshRenderer>();
      const glm::mat4 model = t->localToWorldMatrix();
      const glm::mat3 m(model);
      const glm::vec3 normal = glm::mat3(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1])) *
                               quad->vertices()[0].normal;
      const float wrapped = std::clamp((glm::dot(glm::normalize(normal), toLight) + 0.6f) / 1.6f, 0.0f, 1.0f);
      const glm::vec4 color(glm::vec3(r->color()) * (glm::vec3(light.ambientColor) + lightColor * wrapped), 1.0f);
      const auto base = static_cast<std::uint32_t>(vertices_.size());
      for (const MeshVertex& v : quad->vertices())
        vertices_.push_back({glm::vec3(model * glm::vec4(v.position, 1.0f)), color});
      for (std::uint32_t i : quad->indices()) indices_.push_back(base + i);
    }
    glGenVertexArrays(1, &vao_);
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(sizeof(glm::vec3)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
  }
  ~RawTileFloor() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteProgram(sky_);
    glDeleteProgram(tiles_);
  }
  bool ok() const { return ok_; }

  // Draws the frame into the back buffer and leaves the state as the engine's back end does.
  void draw() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size_.x, size_.y);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(sky_);
    glUniform4fv(glGetUniformLocation(sky_, "uTop"), 1, &skyTop_.x);
    glUniform4fv(glGetUniformLocation(sky_, "uBottom"), 1, &skyBottom_.x);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * 17);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glUseProgram(tiles_);
    glUniformMatrix4fv(glGetUniformLocation(tiles_, "uViewProjection"), 1, GL_FALSE, &viewProjection_[0][0]);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
  }

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec4 color;
  };
  glm::ivec2 size_;
  bool ok_ = false;
  unsigned sky_ = 0, tiles_ = 0, vao_ = 0, emptyVao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  glm::vec4 skyTop_{0.0f}, skyBottom_{0.0f};
  glm::mat4 viewProjection_{1.0f};
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

// Pixels whose colour differs by more than a few steps in some channel.
int differingPixels(const PixelBuffer& a, const PixelBuffer& b) {
  if (a.rgba.size() != b.rgba.size()) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
    bool differs = false;
    for (std::size_t c = 0; c < 3; ++c) differs = differs || std::abs(a.rgba[i + c] - b.rgba[i + c]) > 3;
    n += differs ? 1 : 0;
  }
  return n;
}

// The frame budget: an empty frame, the 500 tiles and the tiles with the dozen widgets,
// taken in turn in one run so that all three see the same machine. A software renderer
// shares the CPU with everything else running, so single runs swing by a millisecond;
// medians of interleaved frames keep the comparison fair.
double median(std::vector<double>& v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_FrameBudget(benchmark::State& state) {
  FrameRig rig(true, static_cast<int>(state.range(0)));
  if (!rig.ok()) {
    state.SkipWithError("no GL context (needs SDL's offscreen driver and Mesa)");
    return;
  }
  camera();
  GameObject* board = tiles(500);
  GameObject* canvas = widgets();
  using Clock = std::chrono::steady_clock;
  std::vector<double> empty, tilesOnly, full, floor;
  const auto timed = [&](std::vector<double>& into, bool showBoard, bool showUi) {
    // Switching what is shown is not measured; the frame is.
    board->setActive(showBoard);
    canvas->setActive(showUi);
    const auto t0 = Clock::now();
    rig.frame();
    into.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  };
  for (int i = 0; i < 3; ++i) rig.frame();
  const glm::ivec2 size = rig.window->drawableSize();
  RawTileFloor raw(board, *Camera::enabledInScene().front(), *Light::enabledInScene().front(), size);
  if (!raw.ok()) {
    state.SkipWithError("the floor's shaders did not build");
    return;
  }
  // The floor draws the engine's picture: the two are compared once, before the timing.
  board->setActive(true);
  canvas->setActive(false);
  rig.render->render();
  const PixelBuffer engineTiles = rig.window->readPixels();
  raw.draw();
  const int floorDiffers = differingPixels(engineTiles, rig.window->readPixels());
  rig.window->swap();
  const auto timedFloor = [&] {
    const auto t0 = Clock::now();
    raw.draw();
    rig.window->swap();
    rig.render->finish();
    floor.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  };
  for (auto _ : state) {
    timed(empty, false, false);
    timed(tilesOnly, true, false);
    timed(full, true, true);
    timedFloor();
  }
  const double e = median(empty), t = median(tilesOnly), f = median(full), r = median(floor);
  state.counters["empty_ms"] = e;
  state.counters["tiles_ms"] = t;
  state.counters["tiles_ui_ms"] = f;
  state.counters["tiles_ratio"] = e > 0.0 ? t / e : 0.0;
  state.counters["tiles_ui_ratio"] = e > 0.0 ? f / e : 0.0;
  state.counters["raw_floor_ms"] = r;
  state.counters["tiles_over_floor"] = r > 0.0 ? t / r : 0.0;
  state.counters["floor_differing_px"] = floorDiffers;
  state.counters["samples"] = rig.window->samples();
}
BENCHMARK(BM_FrameBudget)->Arg(0)->Arg(4)->Iterations(600)->Unit(benchmark::kMillisecond);

// The render system's own CPU work per frame (finding, sorting and batching 500 renderers)
// with the null back end: what is left when the drawing itself costs nothing.
void BM_RenderSubmitNull(benchmark::State& state) {
  Log::setQuiet(true);
  Runtime runtime;
  auto* render = runtime.addSystem(RenderSystem::create(nullptr));
  camera();
  tiles(static_cast<int>(state.range(0)));
  for (auto _ : state) render->render();
  state.counters["drawCalls"] = render->stats().drawCalls;
  Log::setQuiet(false);
}
BENCHMARK(BM_RenderSubmitNull)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
