#pragma once
// The OpenGL back end: one instanced draw per batch, one shader for every mesh (lit or
// unlit, textured, per-instance colour and texture transform), and the sky gradient as a
// full-screen triangle. The shaders are one source compiled as GLSL 3.30 core or GLSL ES
// 3.00 with a prelude chosen for the context.
//
// Meshes and textures are uploaded on first use and again when their revision changes.
//
// State left after endFrame, for the UI drawn next in the same context: default framebuffer
// bound, viewport covering the drawable, program 0, vertex array 0, texture unit 0 with no
// texture, depth test, culling and blending off, depth writes on, front faces CCW.

#include <memory>
#include <unordered_map>

#include "engine/render/RenderBackend.hpp"

namespace engine {

class GlRenderBackend final : public RenderBackend {
 public:
  // Builds the shaders in the current context. nullptr (with a "render: ..." log line) when
  // they do not compile or link.
  static std::unique_ptr<GlRenderBackend> create(bool gles);
  ~GlRenderBackend() override;
  GlRenderBackend(const GlRenderBackend&) = delete;
  GlRenderBackend& operator=(const GlRenderBackend&) = delete;

  const char* name() const override { return "gl"; }
  void beginFrame(glm::ivec2 drawableSize) override;
  void beginView(const ViewSetup& view) override;
  void draw(const DrawBatch& batch) override;
  void endFrame() override;
  PixelBuffer readPixels() const override;
  void finish() override;

 private:
  GlRenderBackend() = default;
  struct GpuMesh {
    unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;
    std::uint32_t revision = 0;
  };
  struct GpuTexture {
    unsigned name = 0;
    std::uint32_t revision = 0;
  };
  const GpuMesh* upload(const Mesh& mesh);
  unsigned upload(const Texture& texture);

  bool gles_ = false;
  unsigned program_ = 0;
  unsigned skyProgram_ = 0;
  unsigned emptyVao_ = 0;
  unsigned instanceBuffer_ = 0;
  int uViewProjection_ = -1, uTexture_ = -1, uLightDirection_ = -1, uLightColor_ = -1, uAmbient_ = -1, uLit_ = -1;
  int uSkyTop_ = -1, uSkyBottom_ = -1;
  glm::ivec2 drawable_{0};
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::unordered_map<std::uint64_t, GpuTexture> textures_;
};

}  // namespace engine
