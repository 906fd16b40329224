#pragma once
// What the RenderSystem asks of a graphics back end: a frame made of views (one per camera),
// each cleared and then drawn as instanced batches. The GL back end draws into the window's
// context; the null back end draws nothing (headless runs) but sees the same calls.

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/PixelBuffer.hpp"

namespace engine {

class Mesh;
class Texture;

// One object in a batch (the GL back end uploads it as per-instance vertex attributes).
struct DrawInstance {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  glm::vec4 uvTransform{0.0f, 0.0f, 1.0f, 1.0f};  // offset.xy, scale.xy
};

struct DrawBatch {
  const Mesh* mesh = nullptr;
  const Texture* texture = nullptr;
  bool transparent = false;
  bool lit = true;
  // The instances' matrices mirror (negative determinant): their triangles wind the other way.
  bool mirrored = false;
  const DrawInstance* instances = nullptr;
  std::size_t count = 0;
};

struct ViewSetup {
  glm::ivec2 viewport{0};
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  // The first view of a frame clears colour; later ones only depth.
  bool clearColor = true;
  glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
  bool skyGradient = false;
  glm::vec4 skyTop{1.0f};
  glm::vec4 skyBottom{1.0f};
  // World-space light: the direction it travels, its colour times intensity, and ambient.
  glm::vec3 lightDirection{0.0f, 0.0f, 1.0f};
  glm::vec3 lightColor{1.0f};
  glm::vec3 ambient{0.5f};
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  virtual void beginFrame(glm::ivec2 drawableSize) = 0;
  // Clears as the view asks (drawing the sky gradient when set) and sets up its camera.
  virtual void beginView(const ViewSetup& view) = 0;
  virtual void draw(const DrawBatch& batch) = 0;
  // Leaves the context in the state other GL code (the UI) expects; see GlRenderBackend.
  virtual void endFrame() = 0;
  // The frame drawn so far, rows top-down; empty when the back end has no pixels.
  virtual PixelBuffer readPixels() const = 0;
  // Waits until the GPU has finished the frame (measurements only).
  virtual void finish() {}
};

}  // namespace engine
