#pragma once
// The OpenGL back end: one instanced draw per batch, one shader source for every mesh
// (per-instance model matrix, colour and texture transform) built as four programs, with
// and without texture and lighting, and the sky gradient as a full-screen triangle at the
// far plane, drawn after the opaque objects so that it only shades the pixels they leave. The shaders are one source
// compiled as GLSL 3.30 core or GLSL ES 3.00 with a prelude chosen for the context.
//
// Meshes and textures are uploaded on first use and again when their revision changes.
//
// On a GPU every batch is one glDrawElementsInstanced. A software rasterizer (Mesa's
// llvmpipe, softpipe, SwiftShader) runs its vertex pipeline once per instance, which makes
// each small instance cost more than its geometry; there the back end applies the instances
// on the CPU (the same transforms as the shader) and draws the batch with one glDrawElements,
// with the index list of that many copies of the mesh kept per mesh. (Forced instancing on
// Mesa's llvmpipe measured the same as this path within the machine's noise; this one keeps
// the pictures as they were.)
// Either way a batch is one draw call.
//
// State left after endFrame, for the UI drawn next in the same context: default framebuffer
// bound, viewport covering the drawable, program 0, vertex array 0, texture unit 0 with no
// texture, depth test, culling and blending off, depth writes on, front faces CCW.

#include <memory>
#include <unordered_map>
#include <vector>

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

  // True: instanced draws; false: instances applied on the CPU. Chosen from the renderer
  // when the back end is made; tests switch it to check that both paths draw the same.
  bool hardwareInstancing() const { return hardwareInstancing_; }
  void setHardwareInstancing(bool on) { hardwareInstancing_ = on; }
  // How many times an index list of copies of a mesh was built and uploaded for the
  // instances applied on the CPU: once per mesh, and again when it changes or a batch of it
  // grows past the copies its list holds.
  std::size_t indexListUploads() const { return indexListUploads_; }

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
  struct MeshProgram {
    unsigned id = 0;
    int viewProjection = -1, texture = -1, lightDirection = -1, lightColor = -1, ambient = -1;
    std::uint64_t viewSerial = 0;  // the view whose uniforms it holds
  };
  const GpuMesh* upload(const Mesh& mesh);
  unsigned upload(const Texture& texture);
  void use(MeshProgram& program);
  void drawExpanded(const DrawBatch& batch);
  void drawSky(const glm::vec4& top, const glm::vec4& bottom);

  bool gles_ = false;
  // [expanded][textured][shading]: unlit, lit with one colour per face (faceted meshes), lit
  // with the colour interpolated over each face.
  MeshProgram programs_[2][2][3];
  bool hardwareInstancing_ = true;
  bool softwareRasterizer_ = false;
  unsigned expandedVao_ = 0, expandedVertices_ = 0;
  // Per mesh: the index list of `copies` copies of it, for the mesh's `revision`.
  struct ExpandedIndexList {
    unsigned buffer = 0;
    std::uint32_t revision = 0;
    std::size_t copies = 0;
  };
  std::unordered_map<std::uint64_t, ExpandedIndexList> expandedIndexLists_;
  std::vector<std::uint32_t> indexScratch_;
  std::size_t indexListUploads_ = 0;
  struct ExpandedVertex;
  std::vector<ExpandedVertex> expandedScratch_;
  MeshProgram* current_ = nullptr;
  unsigned skyProgram_ = 0;
  unsigned emptyVao_ = 0;
  unsigned instanceBuffer_ = 0;
  int uSkyTop_ = -1, uSkyBottom_ = -1, uSkyBands_ = -1;
  ViewSetup view_;
  struct GpuInstance;
  std::vector<GpuInstance> instanceScratch_;
  std::uint64_t viewSerial_ = 0;
  glm::ivec2 drawable_{0};
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::unordered_map<std::uint64_t, GpuTexture> textures_;
};

}  // namespace engine
