#pragma once
// Draws the 3D scene once per frame. Each frame it finds the enabled Cameras on active
// objects (in order of depth), the first active Light, and every active, enabled
// MeshRenderer and ParticleSystem, and hands the back end instanced batches:
//
//   - opaque renderers sharing mesh, texture, lighting and winding go into one draw;
//   - transparent renderers and particles are drawn afterwards, sorted far to near, with
//     neighbours in that order that share a batch key drawn together.
//
// Its advance step simulates every active ParticleSystem, so particles move in headless runs
// too. With the null back end (no window) everything above runs and is counted, and only
// the drawing itself is skipped.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/PixelBuffer.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/RenderSurface.hpp"

namespace engine {

class Camera;

struct RenderStats {
  int views = 0;      // cameras drawn
  int drawCalls = 0;  // instanced draws plus sky gradients
  int instances = 0;  // objects and particles drawn
  int opaqueBatches = 0;
  int transparentBatches = 0;
  long triangles = 0;
};

class RenderSystem final : public System {
 public:
  // The GL back end in the surface's context, or the null back end without a surface (or
  // when the shaders cannot be built there, which is logged).
  static std::unique_ptr<RenderSystem> create(RenderSurface* surface);
  explicit RenderSystem(std::unique_ptr<RenderBackend> backend, RenderSurface* surface = nullptr);
  ~RenderSystem() override;

  // The live render system (the last one created), or nullptr.
  static RenderSystem* current() { return current_; }

  const char* name() const override { return "render"; }
  void advance(float dt) override;
  // Finds what the frame draws (every camera's batches, sorted) and compares it with what the
  // last drawn frame drew: the same meshes and textures at the same places, colours and views.
  bool prepare() override;
  // Draws what prepare found (and prepares first when called on its own).
  void render() override;

  // What the last frame drew.
  const RenderStats& stats() const { return stats_; }
  // The frame drawn so far (call after render, before the window swaps), rows top-down
  // (PixelBuffer::at measures y from the top, atScreen from the bottom). Empty with the null
  // back end.
  PixelBuffer readPixels() const;
  bool headless() const { return headless_; }
  RenderBackend& backend() { return *backend_; }
  // Blocks until the GPU has finished the frame; for measurements.
  void finish() { backend_->finish(); }

 private:
  struct Item {
    std::uint64_t key;
    const Mesh* mesh;
    const Texture* texture;
    bool lit;
    bool mirrored;
    float depth;  // distance along the camera's forward axis (transparent sorting)
    DrawInstance instance;
  };
  struct View {
    ViewSetup setup;
    bool camera = false;  // a camera's view (not the background shown when there is none)
    std::vector<Item> opaque;
    std::vector<Item> transparent;
  };
  void prepareView(View& view, const Camera& camera, bool first);
  void collectParticles(View& view, const Camera& camera);
  static void sortItems(std::vector<Item>& items, bool transparent);
  void flush(const std::vector<Item>& items, bool transparent);

  static inline RenderSystem* current_ = nullptr;
  std::unique_ptr<RenderBackend> backend_;
  RenderSurface* surface_ = nullptr;
  bool headless_ = true;
  bool warnedNoCamera_ = false;
  RenderStats stats_;
  std::vector<View> views_;
  glm::ivec2 size_{0};
  std::uint64_t prepared_ = 0;  // the fingerprint of the prepared frame
  std::uint64_t drawn_ = 0;     // and of the last one drawn
  bool drawnOnce_ = false;
  bool preparedThisFrame_ = false;
  std::vector<DrawInstance> scratch_;
};

}  // namespace engine
