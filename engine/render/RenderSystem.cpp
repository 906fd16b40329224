/*
 * Turns the scene's enabled components into sorted, instanced batches and hands them to a back
 * end. Control runs in three steps: advance moves the particles, prepare builds the views and
 * fingerprints them, and render plays the views back to the back end. The component lists sit in
 * one static SceneContents that collect refills at the start of advance and of prepare, and the
 * view builders read it from there. What passes from prepare to render is kept in views_, size_
 * and the fingerprint, so render itself looks at no component.
 */
#include "engine/render/RenderSystem.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Fingerprint.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlRenderBackend.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/NullRenderBackend.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

namespace {

// Without a Light in the scene: warm light from the upper left, behind a camera that looks
// along +z, and generous ambient.
const glm::vec3 defaultLightDirection = glm::normalize(glm::vec3(0.4f, -0.7f, 0.6f));
// Intensity is already multiplied in, as ViewSetup::lightColor expects: red is 1.0 * 0.55 = 0.55,
// blue 0.88 * 0.55 = 0.484.
const glm::vec3 defaultLightColor = glm::vec3(1.0f, 0.96f, 0.88f) * 0.55f;
const glm::vec3 defaultAmbient{0.56f, 0.58f, 0.64f};
// What shows when no camera is active, so the UI still draws on a defined background.
const glm::vec4 noCameraBackground{0.80f, 0.86f, 0.92f, 1.0f};

// Sort key that brings items of one batch next to each other. The flags take bits 0 and 1, the
// texture id starts at bit 2 and the mesh id at bit 34, so mesh 3 with texture 5, lit and not
// mirrored, gives (3 << 34) + 20 + 2. Mesh and texture must not be null.
std::uint64_t batchKey(const Mesh* mesh, const Texture* texture, bool lit, bool mirrored) {
  return (mesh->id() << 34) ^ (texture->id() << 2) ^ (lit ? 2u : 0u) ^ (mirrored ? 1u : 0u);
}

struct SceneContents {
  std::vector<Camera*> cameras;
  std::vector<MeshRenderer*> renderers;
  std::vector<ParticleSystem*> particles;
  Light* light = nullptr;
};

// Everything the frame draws, from the lists the components keep as they are enabled and
// disabled, in the scene's order.
void collect(SceneContents& out) {
  out.cameras = Camera::enabledInScene();
  out.renderers = MeshRenderer::enabledInScene();
  out.particles = ParticleSystem::enabledInScene();
  const auto& lights = Light::enabledInScene();
  // The first light in scene order wins; null makes prepareView use the default light.
  out.light = lights.empty() ? nullptr : lights.front();
}

// One instance shared by all render systems. It holds plain pointers to components, so collect
// must run before they are read again in a later frame.
SceneContents& contents() {
  static SceneContents c;
  return c;
}

}  // namespace

// The context has to be current before the GL back end is created, because GL calls act on
// whichever context is current. The fallback drops the surface too, so the system then counts as
// headless and takes its size from Screen.
std::unique_ptr<RenderSystem> RenderSystem::create(RenderSurface* surface) {
  if (surface) {
    surface->makeCurrent();
    if (auto gl = GlRenderBackend::create(surface->isGles())) {
      Log::info("render", std::string("drawing with ") + surface->contextDescription());
      return std::make_unique<RenderSystem>(std::move(gl), surface);
    }
    Log::error("render", "falling back to the null renderer: nothing will be drawn");
  }
  return std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>(), nullptr);
}

// A null back end is replaced, so backend_ can be used unchecked afterwards. Headless depends on
// the surface alone, not on which back end was passed.
RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend, RenderSurface* surface)
    : backend_(std::move(backend)), surface_(surface), headless_(surface == nullptr) {
  if (!backend_) backend_ = std::make_unique<NullRenderBackend>();
  current_ = this;
}

// GL objects are deleted in the current context, so the surface's context is selected before the
// back end goes; the surface must therefore outlive this system. current_ is cleared only if a
// newer system has not taken it over.
RenderSystem::~RenderSystem() {
  if (surface_) surface_->makeCurrent();
  backend_.reset();
  if (current_ == this) current_ = nullptr;
}

void RenderSystem::advance(float dt) {
  SceneContents& scene = contents();
  collect(scene);
  for (ParticleSystem* p : scene.particles) p->simulate(dt);
}

// Returns true when the frame differs from the last one drawn, or when nothing has been drawn yet.
bool RenderSystem::prepare() {
  SceneContents& scene = contents();
  collect(scene);
  size_ = surface_ ? surface_->drawableSize() : glm::ivec2(Screen::width(), Screen::height());
  // The order decides who clears: the camera with the lowest depth clears colour and the others
  // draw over it. Cameras of equal depth keep their scene order.
  std::stable_sort(scene.cameras.begin(), scene.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (scene.cameras.empty()) {
    // Logged once per stretch without a camera; the flag is reset as soon as one is found.
    if (!warnedNoCamera_) {
      Log::warning("render", "no active camera: the 3D view stays empty");
      warnedNoCamera_ = true;
    }
  } else {
    warnedNoCamera_ = false;
  }
  // The views are kept from frame to frame, so their lists keep their storage.
  views_.resize(std::max<std::size_t>(scene.cameras.size(), 1));
  if (scene.cameras.empty()) {
    View& v = views_[0];
    v.camera = false;
    v.setup = ViewSetup{};
    v.setup.viewport = size_;
    v.setup.background = noCameraBackground;
    v.opaque.clear();
    v.transparent.clear();
  }
  for (std::size_t i = 0; i < scene.cameras.size(); ++i) prepareView(views_[i], *scene.cameras[i], i == 0);

  // Any field added to ViewSetup or Item that changes the picture must be added here too, or a
  // change in it leaves the fingerprint equal and the frame passes for unchanged. List sizes go in
  // so that an item moving from one list to the other shows up.
  Fingerprint f;
  f.add(size_);
  f.add(views_.size());
  for (const View& v : views_) {
    const ViewSetup& s = v.setup;
    f.add(s.viewport);
    f.add(s.view);
    f.add(s.projection);
    f.add(s.clearColor);
    f.add(s.background);
    f.add(s.skyGradient);
    f.add(s.skyTop);
    f.add(s.skyBottom);
    f.add(s.lightDirection);
    f.add(s.lightColor);
    f.add(s.ambient);
    for (const std::vector<Item>* items : {&v.opaque, &v.transparent}) {
      f.add(items->size());
      for (const Item& item : *items) {
        f.add(item.mesh);
        // Contents can be replaced in place behind an unchanged pointer, as Texture::add does, so
        // the revision is needed beside the pointer.
        f.add(item.mesh->revision());
        f.add(item.texture);
        f.add(item.texture ? item.texture->revision() : 0u);
        f.add(item.lit);
        f.add(item.mirrored);
        f.add(item.instance);
      }
    }
  }
  prepared_ = f.value();
  preparedThisFrame_ = true;
  return !drawnOnce_ || prepared_ != drawn_;
}

void RenderSystem::render() {
  if (!preparedThisFrame_) prepare();
  // Cleared here so that a second render without a prepare in between builds its frame anew.
  preparedThisFrame_ = false;
  stats_ = {};
  backend_->beginFrame(size_);
  for (const View& v : views_) {
    backend_->beginView(v.setup);
    if (v.camera) {
      ++stats_.views;
      // The back end draws the gradient inside beginView, so it is counted here and not in flush.
      // One camera with a sky, three opaque batches and one transparent batch make 5 draw calls.
      if (v.setup.clearColor && v.setup.skyGradient) ++stats_.drawCalls;
    }
    // Opaque items go first so that transparent ones blend over a finished background and are
    // tested against its depth.
    flush(v.opaque, false);
    flush(v.transparent, true);
  }
  backend_->endFrame();
  drawn_ = prepared_;
  drawnOnce_ = true;
}

// Fills one view from a camera: setup and light first, then an item per renderer that has a mesh,
// then the particles, and sorting last. Needs size_ and the collected scene from prepare.
void RenderSystem::prepareView(View& v, const Camera& camera, bool first) {
  const SceneContents& scene = contents();
  const glm::ivec2 size = size_;
  v.camera = true;
  ViewSetup& view = v.setup;
  view = ViewSetup{};
  view.viewport = size;
  view.view = camera.viewMatrix();
  view.projection =
      camera.projectionMatrix(size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f);
  view.clearColor = first;
  view.background = camera.clearColor;
  view.skyGradient = camera.skyGradient;
  view.skyTop = camera.skyTop;
  view.skyBottom = camera.skyBottom;
  if (scene.light) {
    view.lightDirection = scene.light->direction();
    // Intensity scales the direct colour only; ambient is passed on as it is.
    view.lightColor = glm::vec3(scene.light->color) * scene.light->intensity;
    view.ambient = glm::vec3(scene.light->ambientColor);
  } else {
    view.lightDirection = defaultLightDirection;
    view.lightColor = defaultLightColor;
    view.ambient = defaultAmbient;
  }

  const glm::vec3 eye = camera.transform().position();
  const glm::vec3 forward = camera.transform().forward();
  // Pixels per world unit at distance 1 along the view (the projection's y scale is
  // 1 / tan(fov / 2)): a sphere of radius r at distance d is about 2 r / d times this across.
  const float pixelsAtUnitDistance = static_cast<float>(size.y) * 0.5f * view.projection[1][1];
  v.opaque.clear();
  v.transparent.clear();
  for (const MeshRenderer* r : scene.renderers) {
    const Mesh* mesh = r->mesh.get();
    if (!mesh) continue;
    const Texture* texture = r->resolvedTexture();
    const Material& m = r->material();
    const glm::mat4 model = r->transform().localToWorldMatrix();
    // The determinant is negative when an odd number of axes is flipped: scale (-1, 1, 1) gives -1
    // and counts as mirrored, (-1, -1, 1) gives +1 and does not.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    const float depth = glm::dot(glm::vec3(model[3]) - eye, forward);
    // Depth must be positive because it divides below; objects level with or behind the eye keep
    // the full mesh.
    if (const Mesh* coarse = mesh->coarse(); coarse && depth > 0.0f) {
      const float scale = std::max(
          {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
      // Half the diagonal of the bounds, enlarged by the longest axis scale. A unit cube at depth
      // 10, in a view 1080 pixels high with a y scale of 1, comes to 1.732 / 10 * 540, about 94
      // pixels.
      const float radius = 0.5f * glm::length(mesh->boundsMax() - mesh->boundsMin()) * scale;
      if (2.0f * radius / depth * pixelsAtUnitDistance < Mesh::kCoarseBelowPixels) mesh = coarse;
    }
    // The key is built after the choice of detail, so near and far copies of one mesh land in
    // separate batches.
    Item item{batchKey(mesh, texture, m.lit, mirrored),
              mesh,
              texture,
              m.lit,
              mirrored,
              depth,
              DrawInstance{model, m.color, glm::vec4(m.textureOffset, m.textureScale)}};
    (m.transparent ? v.transparent : v.opaque).push_back(item);
  }
  // Particles join the lists before sorting, so they interleave by depth with transparent
  // renderers.
  collectParticles(v, camera);
  sortItems(v.opaque, false);
  sortItems(v.transparent, true);
}

// Adds one item per live particle: unlit camera-facing quads for billboards, lit cubes otherwise.
void RenderSystem::collectParticles(View& v, const Camera& camera) {
  const SceneContents& scene = contents();
  if (scene.particles.empty()) return;
  const Mesh* quad = Mesh::find("quad");
  const Mesh* cube = Mesh::find("cube");
  const Texture* dot = Texture::find("Builtin/SoftDot");
  const Texture* white = Texture::white();
  const glm::vec3 eye = camera.transform().position();
  const glm::vec3 forward = camera.transform().forward();
  // Billboards turn with the camera, so the quad's front (-z) faces the viewer.
  const glm::mat4 facing = glm::mat4_cast(camera.transform().rotation());
  for (const ParticleSystem* system : scene.particles) {
    const bool billboard = system->renderMode == ParticleRenderMode::Billboard;
    const Mesh* mesh = billboard ? quad : cube;
    const Texture* texture = billboard ? dot : white;
    const std::uint64_t key = batchKey(mesh, texture, !billboard, false);
    const glm::mat4 toWorld = system->spaceToWorld();
    const glm::quat spaceRotation = glm::quat_cast(toWorld);
    for (const Particle& p : system->particles()) {
      const glm::vec4 color = system->drawColor(p);
      const float s = system->drawSize(p);
      const glm::vec3 position(toWorld * glm::vec4(p.position, 1.0f));
      glm::mat4 model = glm::translate(glm::mat4(1.0f), position);
      // Scale is applied to the vertices first, then rotation, then translation, so size does not
      // shift the position.
      model = model * (billboard ? facing : glm::mat4_cast(spaceRotation * p.rotation));
      model = glm::scale(model, glm::vec3(s));
      Item item{key,
                mesh,
                texture,
                !billboard,
                false,
                glm::dot(position - eye, forward),
                DrawInstance{model, color, {0, 0, 1, 1}}};
      // Solid confetti can share the depth buffer with the scene; soft or fading ones blend.
      const bool blended = billboard || system->fadeOut || color.a < 1.0f;
      (blended ? v.transparent : v.opaque).push_back(item);
    }
  }
}

void RenderSystem::sortItems(std::vector<Item>& items, bool transparent) {
  if (transparent) {
    // Depths 2, 9, 5 become 9, 5, 2. A stable sort keeps items of equal depth in collection order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  } else {
    // Grouped by batch, near to far inside a batch so that hidden pixels fail the depth test.
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.key != b.key ? a.key < b.key : a.depth < b.depth; });
  }
}

// Draws each run of neighbours that share mesh, texture, lighting and winding. Sorted transparent
// items A, A, B, A need three draws, since joining the last A to the first two would break the
// depth order.
void RenderSystem::flush(const std::vector<Item>& items, bool transparent) {
  if (items.empty()) return;
  std::size_t begin = 0;
  while (begin < items.size()) {
    const Item& head = items[begin];
    std::size_t end = begin + 1;
    // The fields are compared rather than the key, so two batches whose keys happened to coincide
    // would still be drawn apart.
    while (end < items.size() && items[end].mesh == head.mesh && items[end].texture == head.texture &&
           items[end].lit == head.lit && items[end].mirrored == head.mirrored) {
      ++end;
    }
    scratch_.clear();
    for (std::size_t i = begin; i < end; ++i) scratch_.push_back(items[i].instance);
    // The batch points into scratch_, which the next run overwrites, so a back end must be done
    // with the instances when draw returns.
    DrawBatch batch{head.mesh, head.texture, transparent, head.lit, head.mirrored, scratch_.data(), scratch_.size()};
    backend_->draw(batch);
    ++stats_.drawCalls;
    ++(transparent ? stats_.transparentBatches : stats_.opaqueBatches);
    stats_.instances += static_cast<int>(batch.count);
    // A mesh of 12 triangles with 10 instances adds 120.
    stats_.triangles += static_cast<long>(batch.count * head.mesh->triangleCount());
    begin = end;
  }
}

PixelBuffer RenderSystem::readPixels() const { return backend_->readPixels(); }

}  // namespace engine
