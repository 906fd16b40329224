// Batching, prefab fields and textures, without a window: the null back end sees the same
// batches the GL one would draw.

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Texture.hpp"

#include <string>

#include <fstream>

using namespace engine;

namespace {

// Records what the render system hands over.
class RecordingBackend final : public RenderBackend {
 public:
  // An owning copy of one batch. DrawBatch hands over its instances as a pointer and a count, so
  // copying them into a vector lets a test read them after the step has returned.
  struct Draw {
    const Mesh* mesh;
    const Texture* texture;
    bool transparent, lit, mirrored;
    std::vector<DrawInstance> instances;
  };
  const char* name() const override { return "recording"; }
  // Both lists start empty in every frame, so after several steps a test sees just what the last
  // one drew.
  void beginFrame(glm::ivec2) override {
    draws.clear();
    views.clear();
  }
  void beginView(const ViewSetup& v) override { views.push_back(v); }
  void draw(const DrawBatch& b) override {
    draws.push_back({b.mesh, b.texture, b.transparent, b.lit, b.mirrored, {b.instances, b.instances + b.count}});
  }
  void endFrame() override {}
  PixelBuffer readPixels() const override { return {}; }

  std::vector<Draw> draws;
  std::vector<ViewSetup> views;
};

// Runs a real Runtime with a RenderSystem on the recording back end. Tests build a scene through
// the helpers, call rt_.step(), then compare the recorded draws and views, or the system's stats,
// with what they expect.
class RenderSystemTest : public ::testing::Test {
 protected:
  RenderSystemTest() {
    auto backend = std::make_unique<RecordingBackend>();
    // The raw pointer has to be taken before the move below, which gives the back end to the
    // render system and leaves the local unique_ptr empty.
    backend_ = backend.get();
    render_ = rt_.addSystem(std::make_unique<RenderSystem>(std::move(backend)));
  }
  // Sits at z -10 and looks along +z, so an object at height 0 and position z is z + 10 in front
  // of it. The depths in the tests below count on this.
  Camera* camera() {
    GameObject* o = GameObject::create("Camera");
    o->transform().setLocalPosition({0, 0, -10});
    return o->addComponent<Camera>();
  }
  // The mesh name also serves as the object's name. The renderer is returned so that a test can go
  // on to change its colour, texture, scale or enabled state before the first step.
  MeshRenderer* object(const char* mesh, glm::vec3 position, bool transparent = false) {
    GameObject* o = GameObject::create(mesh);
    o->transform().setLocalPosition(position);
    auto* r = o->addComponent<MeshRenderer>();
    r->setMesh(mesh);
    r->material().transparent = transparent;
    return r;
  }

  // Owns the system and, through it, the back end; the two pointers below merely refer to them and
  // must not be used once the runtime is gone.
  Runtime rt_;
  RecordingBackend* backend_ = nullptr;
  RenderSystem* render_ = nullptr;
};

// Expects five batches: 300 plain cubes, 200 spheres, and one cube each for the texture, the
// missing lighting and the mirrored scale. That makes 300 + 200 + 3 = 503 instances. Colour and
// position are per instance and split nothing.
TEST_F(RenderSystemTest, BatchesSplitOnlyOnMeshTextureLightingAndWinding) {
  camera();
  for (int i = 0; i < 300; ++i)
    object("cube", {static_cast<float>(i % 20), static_cast<float>(i / 20), 0})->setColor({1, 0, 0, 1});
  for (int i = 0; i < 200; ++i) object("sphere", {static_cast<float>(i % 20), static_cast<float>(i / 20), 1});
  object("cube", {0, 0, 2})->setTexture("Builtin/SoftDot");
  object("cube", {0, 0, 3})->material().lit = false;
  // One negative scale axis turns the triangles' winding round, so this cube cannot share a draw
  // with the others although its mesh, texture and lighting are the same.
  object("cube", {0, 0, 4})->gameObject().transform().setLocalScale({-1, 1, 1});
  // A disabled renderer must add neither an instance nor a batch, which is why the count is 503
  // and not 504.
  object("cube", {0, 0, 5})->setEnabled(false);
  rt_.step();
  const RenderStats& s = render_->stats();
  EXPECT_EQ(s.drawCalls, 5);
  EXPECT_EQ(s.opaqueBatches, 5);
  EXPECT_EQ(s.instances, 503);
  int mirrored = 0;
  for (const auto& d : backend_->draws) mirrored += d.mirrored ? 1 : 0;
  EXPECT_EQ(mirrored, 1);
}

// The frame finds its renderers and lights in lists kept as they are enabled and disabled,
// and in the scene's order (objects as made, their components as added), whatever the order
// they were enabled in: two transparent quads at one depth are drawn in that order.
TEST_F(RenderSystemTest, WhatIsDrawnFollowsEnablingActivatingAndDestroyingInTheScenesOrder) {
  camera();
  const glm::vec4 blue{0, 0, 1, 0.5f}, red{1, 0, 0, 0.5f}, green{0, 1, 0, 0.5f};
  GameObject* a = GameObject::create("A");
  GameObject* b = GameObject::create("B");
  GameObject* c = GameObject::create("C");
  // Deactivated before it gets its renderer, so green has to stay out of the picture until the
  // object is activated further down.
  c->setActive(false);
  const auto quad = [](GameObject* o, glm::vec4 color) {
    auto* r = o->addComponent<MeshRenderer>();
    r->setMesh("quad");
    r->setColor(color);
    r->material().transparent = true;
    return r;
  };
  // B gets its renderer before A does, yet blue is expected first: the order follows the objects'
  // creation, not that of their components.
  quad(b, red);
  MeshRenderer* onA = quad(a, blue);  // added later, to the object made first
  quad(c, green);                     // on an inactive object
  // Steps one frame and flattens all draws into a list of colours, so the checks depend on the
  // drawing order alone and not on how the quads were grouped into batches.
  const auto drawn = [&] {
    rt_.step();
    std::vector<glm::vec4> colors;
    for (const auto& d : backend_->draws)
      for (const DrawInstance& i : d.instances) colors.push_back(i.color);
    return colors;
  };
  using Colors = std::vector<glm::vec4>;
  EXPECT_EQ(drawn(), (Colors{blue, red}));
  onA->setEnabled(false);
  EXPECT_EQ(drawn(), (Colors{red}));
  onA->setEnabled(true);
  EXPECT_EQ(drawn(), (Colors{blue, red}));
  a->setActive(false);
  c->setActive(true);
  EXPECT_EQ(drawn(), (Colors{red, green}));
  a->setActive(true);
  EXPECT_EQ(drawn(), (Colors{blue, red, green}));
  destroy(b);
  // This step's colours are ignored because the destruction takes effect only at its end; the next
  // call is the first whose result must lack the object.
  drawn();  // destroyed at the end of this frame
  EXPECT_EQ(drawn(), (Colors{blue, green}));
  // Destroys the component alone. Object A lives on, but without a renderer it draws nothing.
  destroy(onA);
  drawn();
  EXPECT_EQ(drawn(), (Colors{green}));

  // The first enabled light in the scene's order lights the view.
  GameObject* first = GameObject::create("First light");
  auto* l1 = first->addComponent<Light>();
  l1->color = {1, 0, 0, 1};
  l1->intensity = 1.0f;
  // Disabled while it is first in the scene's order, so the second light must be chosen; enabling
  // it again has to win the view back, although it was then enabled last.
  l1->setEnabled(false);
  auto* l2 = GameObject::create("Second light")->addComponent<Light>();
  l2->color = {0, 1, 0, 1};
  l2->intensity = 1.0f;
  drawn();
  EXPECT_EQ(backend_->views.at(0).lightColor, glm::vec3(0, 1, 0));
  l1->setEnabled(true);
  drawn();
  EXPECT_EQ(backend_->views.at(0).lightColor, glm::vec3(1, 0, 0));
}

TEST_F(RenderSystemTest, RoundShapesSmallOnTheScreenAreDrawnCoarse) {
  // The size in pixels depends on the screen's height and the field of view: 960 / 2 / tan(15
  // degrees) is about 1791, the figure the cases below are worked out from.
  Screen::setSize(540, 960);
  camera()->fieldOfView = 30.0f;  // about 1790 pixels per unit at distance 1
  struct Case {
    const char* mesh;
    float distance, scale;
    bool coarse;
  };
  // A unit sphere's bounds are 0.87 across at most: 10 away it is about 156 pixels, 100 away
  // about 16, and scaled by 0.1 at 10 away about 16 again.
  for (const Case& c : {Case{"sphere", 10, 1, false}, Case{"sphere", 100, 1, true}, Case{"sphere", 10, 0.1f, true},
                        Case{"cylinder", 200, 1, true}, Case{"cone", 10, 1, false}, Case{"cube", 500, 1, false}}) {
    SCOPED_TRACE(std::string(c.mesh) + " at " + std::to_string(c.distance));
    // The camera stands at z -10, so a distance of 100 means placing the object at z 90.
    MeshRenderer* r = object(c.mesh, {0, 0, c.distance - 10.0f});
    r->gameObject().transform().setLocalScale(glm::vec3(c.scale));
    rt_.step();
    ASSERT_EQ(backend_->draws.size(), 1u);
    const Mesh* full = Mesh::find(c.mesh);
    const Mesh* drawn = backend_->draws[0].mesh;
    // The cube stays at full detail even 500 away, since the coarse version is for round shapes;
    // the cone at 10 is still too large on the screen for it.
    EXPECT_EQ(drawn, c.coarse ? full->coarse() : full);
    if (c.coarse) {
      EXPECT_LT(drawn->triangleCount() * 2, full->triangleCount());
    }
    // The object must be gone before the next case, which expects exactly one draw; the extra step
    // carries the destruction out.
    destroy(&r->gameObject());
    rt_.step();
  }
}

TEST_F(RenderSystemTest, TransparentObjectsComeLastFarToNearAndNeighboursShareADraw) {
  camera();
  // Opaque, and no farther away than the nearest quad, so it comes first because of its kind and
  // not because of its depth.
  object("cube", {0, 0, 0});
  // Depths along the camera's axis: 12, 11, 10 for quads, then a sphere at 10.5 in between.
  object("quad", {0, 0, 0}, true);
  object("quad", {0, 0, 2}, true);
  object("quad", {0, 0, 1}, true);
  object("sphere", {0, 0, 0.5f}, true);
  rt_.step();
  const auto& draws = backend_->draws;
  // One opaque draw and three transparent ones. Joining all three quads would save a draw but
  // would put the nearest quad before the sphere that lies behind it.
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_FALSE(draws[0].transparent);
  // quads at z 2 and 1 together, then the sphere, then the nearest quad.
  EXPECT_TRUE(draws[1].transparent);
  EXPECT_EQ(draws[1].instances.size(), 2u);
  // Column 3 of the model matrix is the translation. A larger z is farther from the camera, so the
  // quad at 2 comes before the one at 1 even within the shared draw.
  EXPECT_GT(draws[1].instances[0].model[3].z, draws[1].instances[1].model[3].z);
  EXPECT_EQ(draws[2].instances.size(), 1u);
  EXPECT_FLOAT_EQ(draws[2].instances[0].model[3].z, 0.5f);
  EXPECT_FLOAT_EQ(draws[3].instances[0].model[3].z, 0.0f);
  EXPECT_EQ(render_->stats().transparentBatches, 3);
}

TEST_F(RenderSystemTest, ViewsFollowCameraDepthAndOnlyTheFirstClears) {
  Camera* front = camera();
  // Made first but given the higher depth, so it must be drawn second: views go by rising depth
  // and not by creation order.
  front->depth = 5;
  Camera* back = camera();
  back->depth = -1;
  back->skyGradient = true;
  GameObject* light = GameObject::create("Light");
  light->transform().setLocalEulerAngles({90, 0, 0});
  auto* l = light->addComponent<Light>();
  l->intensity = 2.0f;
  l->color = {1, 0.5f, 0.25f, 1};
  rt_.step();
  ASSERT_EQ(backend_->views.size(), 2u);
  EXPECT_TRUE(backend_->views[0].clearColor);
  EXPECT_TRUE(backend_->views[0].skyGradient);
  EXPECT_FALSE(backend_->views[1].clearColor);
  // Pointing +z turned 90 degrees about x: straight down.
  EXPECT_NEAR(backend_->views[0].lightDirection.y, -1.0f, 1e-5f);
  // The colour is multiplied by the intensity: 2 x (1, 0.5, 0.25) gives (2, 1, 0.5), so values
  // above 1 are passed on unclamped.
  EXPECT_EQ(backend_->views[0].lightColor, glm::vec3(2, 1, 0.5f));
  EXPECT_EQ(render_->stats().drawCalls, 1) << "the sky gradient";

  LogCapture log;
  destroy(&front->gameObject());
  destroy(&back->gameObject());
  // The first step carries out the destruction and the later ones run without a camera. With more
  // than one such frame, the count of 1 below also proves that the message is not repeated.
  rt_.step(3);
  EXPECT_EQ(backend_->views.size(), 1u) << "without a camera the picture is still cleared";
  EXPECT_EQ(log.count("render: no active camera"), 1u);
}

TEST_F(RenderSystemTest, ParticlesAreDrawnAsBillboardsFacingTheCameraOrAsCubes) {
  Camera* cam = camera();
  // Turned so that a quad left unrotated would fail: its front would give a dot product of -cos(30
  // degrees), about -0.87, instead of -1.
  cam->transform().setLocalEulerAngles({0, 30, 0});
  GameObject* o = GameObject::create("Drops");
  auto* drops = o->addComponent<ParticleSystem>();
  // No emission over time, so the number of particles is exactly what emit() asks for and does not
  // depend on the length of the step.
  drops->emissionRate = 0;
  drops->emit(5);
  GameObject* c = GameObject::create("Confetti");
  auto* confetti = c->addComponent<ParticleSystem>();
  confetti->emissionRate = 0;
  confetti->renderMode = ParticleRenderMode::Cube;
  confetti->fadeOut = false;
  confetti->emit(7);
  rt_.step();
  ASSERT_EQ(backend_->draws.size(), 2u);
  // The confetti was made second but comes first, because opaque cubes are drawn before the
  // transparent dots.
  const auto& cubes = backend_->draws[0];
  const auto& dots = backend_->draws[1];
  EXPECT_FALSE(cubes.transparent);
  EXPECT_EQ(cubes.instances.size(), 7u);
  EXPECT_TRUE(dots.transparent);
  EXPECT_FALSE(dots.lit);
  EXPECT_EQ(dots.instances.size(), 5u);
  // The quad's front (-z) turned towards the camera: opposite to the camera's forward.
  const glm::vec3 quadFront = glm::normalize(glm::vec3(dots.instances[0].model * glm::vec4(0, 0, -1, 0)));
  EXPECT_NEAR(glm::dot(quadFront, cam->transform().forward()), -1.0f, 1e-4f);
}

// Confetti in the emitter's space is drawn where the emitter has taken it, turned with it.
TEST_F(RenderSystemTest, LocalParticlesAreDrawnInTheirEmittersFrame) {
  camera();
  GameObject* o = GameObject::create("Rain");
  auto* rain = o->addComponent<ParticleSystem>();
  rain->emissionRate = 0;
  rain->renderMode = ParticleRenderMode::Cube;
  rain->fadeOut = false;
  rain->simulationSpace = ParticleSpace::Local;
  // With no radius, speed or spin the particle stays at the emitter's origin and keeps its
  // rotation, so its place in the world is simply the emitter's position.
  rain->radius = 0.0f;
  rain->startSpeed = 0.0f;
  rain->spin = 0.0f;
  rain->emit(1);
  // Moved and turned after the particle was emitted: one simulated in world space would have
  // stayed behind at the old place.
  o->transform().setLocalPosition({1, 2, 30});
  o->transform().setLocalEulerAngles({0, 0, 90});
  rt_.step();
  ASSERT_EQ(backend_->draws.size(), 1u);
  ASSERT_EQ(backend_->draws[0].instances.size(), 1u);
  const glm::mat4& model = backend_->draws[0].instances[0].model;
  const glm::vec3 at(model * glm::vec4(0, 0, 0, 1));
  EXPECT_NEAR(glm::distance(at, glm::vec3(1, 2, 30)), 0.0f, 1e-3f);
  // The cube's own axes are the emitter's turned by the particle's tumble.
  const glm::vec3 up = glm::normalize(glm::vec3(model * glm::vec4(0, 1, 0, 0)));
  const glm::vec3 particleUp = rain->particles()[0].rotation * glm::vec3(0, 1, 0);
  // The emitter's rotation goes on the left, so it is applied after the particle's own. The
  // particle's rotation is read back from the system, so the test needs no fixed value for it.
  const glm::vec3 expected = glm::quat(glm::radians(glm::vec3(0, 0, 90))) * particleUp;
  EXPECT_NEAR(glm::dot(up, expected), 1.0f, 1e-3f);
}

TEST_F(RenderSystemTest, PrefabMeshRendererWithMaterial) {
  std::string error;
  auto prefab = Prefab::fromText("Test/Tile", R"({
    "components": [ { "type": "MeshRenderer", "mesh": "Meshes/Wedge",
                      "material": { "color": [0.5, 0.6, 0.7], "texture": "Builtin/SoftDot", "textureOffset": [0.5, 0.75],
                                    "textureScale": [0.25, 0.25], "transparent": true, "lit": false } } ] })",
                                 error);
  ASSERT_TRUE(prefab) << error;
  auto* r = prefab->instantiate()->getComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->mesh.path(), "Meshes/Wedge");
  EXPECT_NE(r->mesh.get(), nullptr);
  // The prefab gives three numbers; the missing alpha is filled in as 1.
  EXPECT_EQ(r->material().color, glm::vec4(0.5f, 0.6f, 0.7f, 1.0f));
  EXPECT_EQ(r->material().textureOffset, glm::vec2(0.5f, 0.75f));
  EXPECT_EQ(r->material().textureScale, glm::vec2(0.25f, 0.25f));
  EXPECT_TRUE(r->material().transparent);
  EXPECT_FALSE(r->material().lit);
  EXPECT_EQ(r->resolvedTexture(), Texture::find("Builtin/SoftDot"));

  // A JSON fragment for the component and a piece of the error it must cause. The piece names the
  // faulty field or value, so a failure for some other reason does not pass.
  struct Bad {
    const char* component;
    const char* message;
  };
  for (const Bad& b : {Bad{R"("mesh": "donut")", "no mesh \"donut\""},
                       Bad{R"("material": { "colour": [1, 0, 0] })", "unknown material field \"colour\""},
                       Bad{R"("material": { "color": "red" })", "color: expected"},
                       Bad{R"("material": { "texture": "Textures/Missing" })", "Textures/Missing.png"},
                       Bad{R"("material": { "textureScale": [1] })", "textureScale: expected [u, v]"}}) {
    const std::string text = std::string(R"({"components": [ { "type": "MeshRenderer", )") + b.component + "} ]}";
    EXPECT_EQ(Prefab::fromText("Test/Bad", text, error), nullptr) << b.component;
    EXPECT_NE(error.find(b.message), std::string::npos) << error;
  }
}

TEST_F(RenderSystemTest, EachRendererOwnsItsMaterial) {
  std::string error;
  auto prefab = Prefab::fromText(
      "Test/Skin", R"({"components": [ { "type": "MeshRenderer", "material": { "color": [1, 1, 1, 1] } } ]})", error);
  ASSERT_TRUE(prefab) << error;
  // Two instances of one prefab: if they shared the prefab's material, the changes made through
  // the first would show up in the second.
  auto* a = prefab->instantiate()->getComponent<MeshRenderer>();
  auto* b = prefab->instantiate()->getComponent<MeshRenderer>();
  a->setTextureOffset({0.25f, 0.5f});
  a->setColor({1, 0, 0, 1});
  EXPECT_EQ(b->material().textureOffset, glm::vec2(0.0f));
  EXPECT_EQ(b->color(), glm::vec4(1.0f));
}

TEST(TextureTest, PngRowsAreFlippedSoThatVZeroIsTheBottom) {
  // A 1 x 2 PNG: red on top, blue below, written with our own writer.
  const std::string path = testing::TempDir() + "coatwork-flip.png";
  PixelBuffer top;
  top.width = 1;
  top.height = 2;
  // Four bytes per pixel, top row first, which is the order writePng takes.
  top.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  ASSERT_TRUE(Window::writePng(path, top));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::string error;
  auto t = Texture::decodePng(bytes, error);
  ASSERT_TRUE(t) << error;
  // Row 0 of the decoded texture is the image's bottom row, so blue comes first here although red
  // was written first.
  EXPECT_EQ(t->texel(0, 0), glm::u8vec4(0, 0, 255, 255));
  EXPECT_EQ(t->texel(0, 1), glm::u8vec4(255, 0, 0, 255));

  EXPECT_EQ(Texture::decodePng("not a png", error), nullptr);
  EXPECT_NE(error.find("not a readable PNG"), std::string::npos);
}

TEST(TextureTest, UnknownTexturesAreReportedOnceAndDrawWhite) {
  // A name of its own on every repetition: the process remembers the names it reported.
  static int repetition = 0;
  const std::string missing = "Textures/DoesNotExist" + std::to_string(++repetition);
  LogCapture log;
  // Used without a game object: looking up a texture needs only the material.
  MeshRenderer r;
  r.setTexture(missing);
  EXPECT_EQ(r.resolvedTexture(), Texture::white());
  EXPECT_EQ(r.resolvedTexture(), Texture::white());
  EXPECT_EQ(Texture::find(missing), nullptr);
  // Two resolves and one direct find all miss the same name, yet a single line is logged.
  EXPECT_EQ(log.count("render: no texture \"" + missing + "\""), 1u);
  EXPECT_EQ(Texture::find("../../etc/passwd"), nullptr);

  // Width x height x 4 bytes must match the data: 2 x 1 x 4 = 8.
  const Texture* g = Texture::add("Generated/Test", 2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
  ASSERT_NE(g, nullptr);
  const auto revision = g->revision();
  // Adding under an existing name keeps the same Texture object even when the size changes, so
  // pointers already held stay valid; the higher revision is what tells their holders that the
  // contents are new.
  EXPECT_EQ(Texture::add("Generated/Test", 1, 1, {9, 9, 9, 9}), g) << "replaced in place";
  EXPECT_GT(g->revision(), revision);
  // 2 x 2 texels need 16 bytes and just 3 are given, so nothing is created and the log names the
  // texture.
  EXPECT_EQ(Texture::add("Generated/Broken", 2, 2, {1, 2, 3}), nullptr);
  EXPECT_TRUE(log.contains("render: generated texture \"Generated/Broken\""));
}

}  // namespace
