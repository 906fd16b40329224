#include "engine/devscenes/RenderCheckScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/devscenes/RenderCheckUi.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

namespace {

constexpr const char* atlasName = "Generated/RenderCheckAtlas";

// Sixteen friendly colours, the kind the game's skins and walls use.
const std::array<glm::u8vec4, 16> atlasColors = {{
    {248, 95, 209, 255},
    {255, 80, 80, 255},
    {18, 187, 255, 255},
    {154, 102, 254, 255},
    {2, 210, 134, 255},
    {255, 200, 60, 255},
    {255, 140, 50, 255},
    {120, 74, 232, 255},
    {213, 52, 190, 255},
    {213, 49, 48, 255},
    {20, 137, 255, 255},
    {3, 164, 93, 255},
    {250, 250, 250, 255},
    {180, 180, 190, 255},
    {120, 90, 60, 255},
    {60, 60, 80, 255},
}};

GameObject* shape(const char* name, const char* mesh, glm::vec3 position, glm::vec3 scale, glm::vec4 color) {
  GameObject* o = GameObject::create(name);
  o->transform().setLocalPosition(position);
  o->transform().setLocalScale(scale);
  auto* r = o->addComponent<MeshRenderer>();
  r->setMesh(mesh);
  r->setColor(color);
  return o;
}

// A particle system on an object of its own.
ParticleSystem* particles(const char* name, glm::vec3 position) {
  GameObject* o = GameObject::create(name);
  o->transform().setLocalPosition(position);
  return o->addComponent<ParticleSystem>();
}

// A soft, see-through blob on the ground under an object.
void blobShadow(glm::vec3 at, float size) {
  GameObject* o = shape("Shadow", "quad", {at.x, 0.01f, at.z}, {size, size, 1.0f}, {0.1f, 0.12f, 0.2f, 0.35f});
  o->transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto* r = o->getComponent<MeshRenderer>();
  r->setTexture("Builtin/SoftDot");
  r->material().transparent = true;
  r->material().lit = false;
}

}  // namespace

std::vector<std::uint8_t> makeSwatchAtlas(const std::array<glm::u8vec4, 16>& colors, int swatch) {
  const int size = swatch * 4;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::u8vec4 c = colors[static_cast<std::size_t>((y / swatch) * 4 + x / swatch)];
      const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
      px[i] = c.r;
      px[i + 1] = c.g;
      px[i + 2] = c.b;
      px[i + 3] = c.a;
    }
  }
  return px;
}

void buildRenderCheckScene() {
  Texture::add(atlasName, 64, 64, makeSwatchAtlas(atlasColors, 16));

  GameObject* cam = GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setLocalPosition({0.0f, 4.6f, -12.5f});
  cam->transform().lookAt({0.0f, 1.2f, 0.3f});
  auto* camera = cam->addComponent<Camera>();
  camera->fieldOfView = 30.0f;
  camera->skyGradient = true;

  GameObject* sun = GameObject::create("Light");
  sun->transform().setLocalEulerAngles({45.0f, 30.0f, 0.0f});
  sun->addComponent<Light>();

  shape("Ground", "plane", {0.0f, 0.0f, 4.0f}, {3.0f, 1.0f, 3.0f}, {0.95f, 0.93f, 0.88f, 1.0f});

  // A small tiled wall: thirty-six instances of one cube that share a single draw.
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 6; ++col) {
      const bool painted = (row + col) % 3 == 0;
      shape("Tile", "cube", {-1.375f + 0.55f * static_cast<float>(col), 0.4f + 0.55f * static_cast<float>(row), 3.5f},
            {0.5f, 0.5f, 0.1f}, painted ? glm::vec4(0.60f, 0.40f, 1.0f, 1.0f) : glm::vec4(0.86f, 0.87f, 0.90f, 1.0f));
    }
  }

  // Every primitive and a data mesh, in two rows in front of the wall, each on a soft shadow.
  shape("Cone", "cone", {-1.2f, 0.0f, 1.2f}, {0.8f, 0.9f, 0.8f}, {1.0f, 0.78f, 0.24f, 1.0f});
  shape("Wedge", "Meshes/Wedge", {0.0f, 0.0f, 1.2f}, {0.8f, 1.4f, 0.8f}, {0.97f, 0.37f, 0.82f, 1.0f})
      ->transform()
      .setLocalEulerAngles({0, 35, 0});
  shape("Cylinder", "cylinder", {1.2f, 0.4f, 1.2f}, {0.7f, 0.4f, 0.7f}, {0.01f, 0.82f, 0.53f, 1.0f});
  shape("Cube", "cube", {-1.2f, 0.35f, -0.6f}, glm::vec3(0.7f), {1.0f, 0.31f, 0.31f, 1.0f})
      ->transform()
      .setLocalEulerAngles({0, 30, 0});
  shape("Sphere", "sphere", {0.0f, 0.4f, -0.6f}, glm::vec3(0.8f), {0.07f, 0.73f, 1.0f, 1.0f});
  for (float x : {-1.2f, 0.0f, 1.2f}) {
    blobShadow({x, 0.0f, 1.2f}, 1.1f);
    blobShadow({x, 0.0f, -0.6f}, 1.1f);
  }

  // One swatch of the atlas (column 2, row 3: the top row) on a cube, the whole atlas on a quad.
  GameObject* swatch = shape("Swatch", "cube", {1.2f, 0.35f, -0.6f}, glm::vec3(0.7f), glm::vec4(1.0f));
  swatch->transform().setLocalEulerAngles({0, -30, 0});
  auto* swatchRenderer = swatch->getComponent<MeshRenderer>();
  swatchRenderer->setTexture(atlasName);
  swatchRenderer->setTextureOffset({0.5f, 0.75f});
  swatchRenderer->setTextureScale({0.25f, 0.25f});
  GameObject* atlas = shape("Atlas", "quad", {-1.1f, 0.45f, -2.4f}, glm::vec3(0.8f), glm::vec4(1.0f));
  atlas->getComponent<MeshRenderer>()->setTexture(atlasName);

  // A see-through pane: the sphere's shadow and the wall show through it.
  GameObject* pane = shape("Glass", "quad", {1.1f, 0.5f, -2.4f}, {0.9f, 1.0f, 1.0f}, {0.55f, 0.85f, 1.0f, 0.45f});
  pane->getComponent<MeshRenderer>()->material().transparent = true;

  // Paint drops: a soft fountain that falls back down.
  ParticleSystem* paint = particles("PaintDrops", {0.0f, 0.1f, -2.4f});
  paint->startColor = {0.84f, 0.2f, 0.75f, 1.0f};
  paint->startSize = 0.12f;
  paint->sizeVariation = 0.3f;
  paint->startSpeed = 2.6f;
  paint->speedVariation = 0.2f;
  paint->angle = 18.0f;
  paint->gravity = 0.6f;
  paint->lifetime = 0.9f;
  paint->emissionRate = 40.0f;
  paint->endSize = 0.5f;
  paint->seed = 7;

  // Confetti: tumbling coloured cubes bursting over the scene.
  ParticleSystem* confetti = particles("Confetti", {0.0f, 3.4f, 2.0f});
  confetti->renderMode = ParticleRenderMode::Cube;
  confetti->shape = ParticleShape::Sphere;
  confetti->radius = 0.3f;
  confetti->randomColors = {{1.0f, 0.31f, 0.31f, 1.0f},
                            {0.07f, 0.73f, 1.0f, 1.0f},
                            {1.0f, 0.8f, 0.2f, 1.0f},
                            {0.01f, 0.82f, 0.53f, 1.0f},
                            {0.6f, 0.4f, 1.0f, 1.0f}};
  confetti->startSize = 0.09f;
  confetti->startSpeed = 3.0f;
  confetti->speedVariation = 0.4f;
  confetti->gravity = 0.25f;
  confetti->drag = 0.8f;
  confetti->lifetime = 2.2f;
  confetti->emissionRate = 0.0f;
  confetti->duration = 1.5f;
  confetti->bursts = {{0.0f, 120}};
  confetti->fadeOut = false;
  confetti->seed = 11;

  // UI widgets: the UI module adds a Canvas with every widget of the check.
  addUiWidgetsToRenderCheck();
}

}  // namespace engine
