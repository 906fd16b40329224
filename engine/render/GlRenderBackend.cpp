#include "engine/render/GlRenderBackend.hpp"

#include "engine/render/Gl.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/render/GlReadback.hpp"
#include "engine/render/GlShader.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

namespace {

// Attribute locations shared by the vertex layout below and the shader.
enum Attribute : GLuint { Position = 0, Normal = 1, Uv = 2, ModelRow0 = 3, Color = 6, UvTransform = 7 };

// Lighting is worked out per vertex and interpolated: the game's meshes are flat tiles,
// boxes and smooth low-poly shapes, where that looks the same as lighting each pixel, and a
// software renderer then shades each pixel with one multiply (or none).
constexpr const char* meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModelRow0;
layout(location = 4) in vec4 aModelRow1;
layout(location = 5) in vec4 aModelRow2;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aUvTransform;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#if SMOOTH
out vec4 vColor;
#else
// One colour per face: the colour is the instance's, and on a faceted mesh so is the light.
flat out vec4 vColor;
#endif
#if TEXTURED
out vec2 vUv;
flat out vec4 vUvRect;
#endif

vec4 lit(vec3 normal, vec4 albedo) {
#if LIT
  float len = length(normal);
  vec3 n = len > 1e-12 ? normal / len : vec3(0.0, 1.0, 0.0);
  // Wrapped diffuse: the light reaches a little past the terminator, so the shaded side
  // falls off softly into the ambient colour instead of into black.
  float wrapped = clamp((dot(n, -uLightDirection) + 0.6) / 1.6, 0.0, 1.0);
  return vec4(albedo.rgb * (uAmbient + uLightColor * wrapped), albedo.a);
#else
  return albedo;
#endif
}

void main() {
#if EXPANDED
  // The instance is applied already (on the CPU): world-space position and normal, final uv.
#if TEXTURED
  vUv = aUv;
  vUvRect = aUvTransform;
#endif
  vColor = lit(aNormal, aColor);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
#else
  vec4 p = vec4(aPosition, 1.0);
  vec3 world = vec3(dot(aModelRow0, p), dot(aModelRow1, p), dot(aModelRow2, p));
  // The cofactor matrix carries normals correctly under non-uniform scale and, unlike the
  // inverse transpose, stays defined when an axis is scaled to zero (flattened decorations).
  mat3 m = transpose(mat3(aModelRow0.xyz, aModelRow1.xyz, aModelRow2.xyz));
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float handedness = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
  vColor = lit(cofactor * aNormal * handedness, aColor);
#if TEXTURED
  vUv = aUv * aUvTransform.zw + aUvTransform.xy;
  vUvRect = aUvTransform;
#endif
  gl_Position = uViewProjection * vec4(world, 1.0);
#endif
}
)";

// The clamp treats vUvRect as offset (xy) and size (zw). With a texture 64 texels wide, an offset
// of 0.25 and a size of 0.25, u stays within 0.2578 and 0.4922. A size of 1 or more is left alone
// so that the texture can tile, and a size of 0 is skipped because lo would exceed hi, for which
// clamp is undefined.
constexpr const char* meshFragment = R"(
#if SMOOTH
in vec4 vColor;
#else
flat in vec4 vColor;
#endif
#if TEXTURED
in vec2 vUv;
flat in vec4 vUvRect;
uniform sampler2D uTexture;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
#if TEXTURED
  // A scale below 1 picks a region of an atlas: keep the samples half a texel inside it, so
  // that filtering never blends in the neighbouring swatch (or, at the edge, the opposite one).
  vec2 uv = vUv;
  vec2 halfTexel = 0.5 / vec2(textureSize(uTexture, 0));
  vec2 lo = vUvRect.xy + halfTexel;
  vec2 hi = vUvRect.xy + vUvRect.zw - halfTexel;
  if (vUvRect.z < 1.0 && vUvRect.z > 0.0) uv.x = clamp(uv.x, lo.x, hi.x);
  if (vUvRect.w < 1.0 && vUvRect.w > 0.0) uv.y = clamp(uv.y, lo.y, hi.y);
  fragColor = texture(uTexture, uv) * vColor;
#else
  fragColor = vColor;
#endif
}
)";

// The sky: a strip of horizontal bands over the whole screen, its colours worked out at the
// band edges. Sixteen straight pieces follow the smoothstep curve to well under one step of
// an 8-bit colour, and each pixel only writes an interpolated colour.
constexpr int kSkyBands = 16;
// No vertex buffer: the position comes from gl_VertexID. Vertices 0 and 1 are the left and right
// ends of row 0 at y = -1, 16 and 17 those of row 8 at y = 0 with an even mix of both colours, and
// 32 and 33 those of row 16 at y = 1.
constexpr const char* skyVertex = R"(
uniform vec4 uSkyTop;
uniform vec4 uSkyBottom;
uniform float uBands;
out vec4 vColor;
void main() {
  float row = float(gl_VertexID / 2);
  float height = row / uBands;
  vColor = mix(uSkyBottom, uSkyTop, smoothstep(0.0, 1.0, height));
  gl_Position = vec4((gl_VertexID % 2) == 0 ? -1.0 : 1.0, height * 2.0 - 1.0, 1.0, 1.0);
}
)";

constexpr const char* skyFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// The prelude has to come first, because GLSL accepts nothing but comments and white space before
// the version line.
GLuint link(const std::string& prelude, const char* vertex, const char* fragment, std::string& error) {
  return linkShaderProgram(prelude + vertex, prelude + fragment, error);
}

// With a buffer bound, GL reads the pointer argument of glVertexAttribPointer as a byte offset
// into that buffer.
const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// What one instance costs the vertex stage: the model matrix's three affine rows (the last
// row is always 0, 0, 0, 1), colour and texture transform. Fewer inputs are fewer fetches
// per vertex, which a software renderer pays for directly.
// A vertex of a batch whose instances were applied on the CPU.
struct GlRenderBackend::ExpandedVertex {
  // Position and normal are in world space already; the normal is not unit length, so the shader
  // normalizes it.
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec4 color;
  // The instance's untouched uvTransform, equal on all its vertices: uv has it applied already,
  // and the fragment shader needs it only for the atlas clamp.
  glm::vec4 uvRect;
};

// 80 bytes per instance. The rows must stay the first member: upload() computes their attribute
// offsets from zero, while colour and uvTransform use offsetof.
struct GlRenderBackend::GpuInstance {
  glm::vec4 row[3];
  glm::vec4 color;
  glm::vec4 uvTransform;
};

std::unique_ptr<GlRenderBackend> GlRenderBackend::create(bool gles) {
  std::unique_ptr<GlRenderBackend> b(new GlRenderBackend());
  b->gles_ = gles;
  const std::string prelude = glslPrelude(gles);
  std::string error;
  // One program per combination, so that untextured or unlit batches skip that work per
  // pixel: on a software renderer texture sampling is the dearest part of the shader.
  for (int expanded = 0; expanded < 2 && error.empty(); ++expanded) {
    for (int textured = 0; textured < 2 && error.empty(); ++textured) {
      for (int shading = 0; shading < 3 && error.empty(); ++shading) {
        const std::string defines = "#define EXPANDED " + std::to_string(expanded) + "\n#define TEXTURED " +
                                    std::to_string(textured) + "\n#define LIT " + std::to_string(shading > 0 ? 1 : 0) +
                                    "\n#define SMOOTH " + std::to_string(shading == 2 ? 1 : 0) + "\n";
        MeshProgram& p = b->programs_[expanded][textured][shading];
        p.id = link(prelude + defines, meshVertex, meshFragment, error);
        if (!p.id) break;
        p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
        p.texture = glGetUniformLocation(p.id, "uTexture");
        p.lightDirection = glGetUniformLocation(p.id, "uLightDirection");
        p.lightColor = glGetUniformLocation(p.id, "uLightColor");
        p.ambient = glGetUniformLocation(p.id, "uAmbient");
      }
    }
  }
  if (error.empty()) b->skyProgram_ = link(prelude, skyVertex, skyFragment, error);
  if (!error.empty()) {
    Log::error("render",
               "the shaders did not build (" + std::string(gles ? "GLSL ES 3.00" : "GLSL 3.30") + "): " + error);
    return nullptr;
  }
  b->uSkyTop_ = glGetUniformLocation(b->skyProgram_, "uSkyTop");
  b->uSkyBottom_ = glGetUniformLocation(b->skyProgram_, "uSkyBottom");
  b->uSkyBands_ = glGetUniformLocation(b->skyProgram_, "uBands");
  glGenVertexArrays(1, &b->emptyVao_);
  glGenBuffers(1, &b->instanceBuffer_);

  glGenVertexArrays(1, &b->expandedVao_);
  glGenBuffers(1, &b->expandedVertices_);
  glBindVertexArray(b->expandedVao_);
  glBindBuffer(GL_ARRAY_BUFFER, b->expandedVertices_);
  const auto stride = static_cast<GLsizei>(sizeof(ExpandedVertex));
  glEnableVertexAttribArray(Position);
  glVertexAttribPointer(Position, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(ExpandedVertex, position)));
  glEnableVertexAttribArray(Normal);
  glVertexAttribPointer(Normal, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(ExpandedVertex, normal)));
  glEnableVertexAttribArray(Uv);
  glVertexAttribPointer(Uv, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(ExpandedVertex, uv)));
  glEnableVertexAttribArray(Color);
  glVertexAttribPointer(Color, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(ExpandedVertex, color)));
  glEnableVertexAttribArray(UvTransform);
  glVertexAttribPointer(UvTransform, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(ExpandedVertex, uvRect)));
  glBindVertexArray(0);

  b->softwareRasterizer_ = isSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  b->hardwareInstancing_ = !b->softwareRasterizer_;
  if (!b->hardwareInstancing_)
    Log::info("render", "software rasterizer: instances are applied on the CPU, one draw per batch");
  return b;
}

GlRenderBackend::~GlRenderBackend() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (expandedVertices_) glDeleteBuffers(1, &expandedVertices_);
  for (auto& [id, list] : expandedIndexLists_) glDeleteBuffers(1, &list.buffer);
  if (expandedVao_) glDeleteVertexArrays(1, &expandedVao_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  for (auto& mode : programs_)
    for (auto& row : mode)
      for (auto& p : row)
        if (p.id) glDeleteProgram(p.id);
  if (skyProgram_) glDeleteProgram(skyProgram_);
}

// Returns the GPU copy of the mesh, creating or refilling it as needed. The pointer stays valid
// when other meshes are added, because unordered_map does not move its elements. When it uploads,
// it leaves the mesh's vertex array bound.
const GlRenderBackend::GpuMesh* GlRenderBackend::upload(const Mesh& mesh) {
  auto [it, fresh] = meshes_.try_emplace(mesh.id());
  GpuMesh& g = it->second;
  if (!fresh && g.revision == mesh.revision()) return &g;
  // The attribute setup is needed once per mesh. A later revision refills the same buffer names,
  // so the recorded pointers still hold.
  if (fresh) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vertexBuffer);
    glGenBuffers(1, &g.indexBuffer);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glEnableVertexAttribArray(Position);
    glVertexAttribPointer(Position, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          byteOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(Normal);
    glVertexAttribPointer(Normal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(Uv);
    glVertexAttribPointer(Uv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(offsetof(MeshVertex, uv)));
    // Every mesh reads its instances from the one streaming buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A mat3x4 worth of rows takes three consecutive locations, 3, 4 and 5, at byte offsets 0, 16
    // and 32.
    for (GLuint row = 0; row < 3; ++row) {
      glEnableVertexAttribArray(ModelRow0 + row);
      glVertexAttribPointer(ModelRow0 + row, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                            byteOffset(sizeof(glm::vec4) * row));
      // Divisor 1 advances the attribute once per instance instead of once per vertex.
      glVertexAttribDivisor(ModelRow0 + row, 1);
    }
    glEnableVertexAttribArray(Color);
    glVertexAttribPointer(Color, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance), byteOffset(offsetof(GpuInstance, color)));
    glVertexAttribDivisor(Color, 1);
    glEnableVertexAttribArray(UvTransform);
    glVertexAttribPointer(UvTransform, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                          byteOffset(offsetof(GpuInstance, uvTransform)));
    glVertexAttribDivisor(UvTransform, 1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  } else {
    glBindVertexArray(g.vao);
  }
  // Needed on both paths: a new mesh has the instance buffer bound here, and binding a vertex
  // array does not restore GL_ARRAY_BUFFER.
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
               mesh.vertices().data(), GL_STATIC_DRAW);
  // Lands in g.indexBuffer through the vertex array bound above; with another array bound it would
  // overwrite that one's indices.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  g.indexCount = static_cast<int>(mesh.indices().size());
  g.revision = mesh.revision();
  return &g;
}

// Returns the texture's GL name. A cached texture is not bound here, so the caller binds the
// result itself.
unsigned GlRenderBackend::upload(const Texture& texture) {
  auto [it, fresh] = textures_.try_emplace(texture.id());
  GpuTexture& g = it->second;
  if (!fresh && g.revision == texture.revision()) return g.name;
  if (fresh) glGenTextures(1, &g.name);
  glBindTexture(GL_TEXTURE_2D, g.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows are bottom-up already, which is what GL expects for v = 0 at the lower edge.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.pixels().data());
  // No mipmaps: they would blend neighbouring swatches of an atlas together.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Repeat lets a uv scale above 1 tile the texture: u = 1.25 samples the same place as 0.25.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  g.revision = texture.revision();
  return g.name;
}

// The size is kept for endFrame, which restores the viewport to it, and for readPixels.
void GlRenderBackend::beginFrame(glm::ivec2 drawableSize) {
  drawable_ = drawableSize;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable_.x, drawable_.y);
}

void GlRenderBackend::beginView(const ViewSetup& view) {
  glViewport(0, 0, view.viewport.x, view.viewport.y);
  // glClear obeys the depth mask, and a transparent batch of the previous view may have left it
  // off; the depth clear would then do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // The sky takes the place of the colour clear. Without clearColor only depth is cleared, so this
  // view draws over the colours already there.
  const bool sky = view.clearColor && view.skyGradient;
  if (view.clearColor && !sky) {
    glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  if (sky) drawSky(view.skyTop, view.skyBottom);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Kept by value, because programs fetch their uniforms from it later, when a batch first uses
  // them.
  view_ = view;
  // Makes the uniforms held by all mesh programs stale. The count starts at 0, as does each
  // program's serial, so beginView must precede the first draw or the uniforms would never be
  // sent.
  ++viewSerial_;
  // Other code may have changed the program since the last view, so the first draw has to bind its
  // own again.
  current_ = nullptr;
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderBackend::drawSky(const glm::vec4& top, const glm::vec4& bottom) {
  // The sky goes down first, over every pixel, with no depth test: a software renderer pays
  // more for testing depth on each pixel than for shading the ones the scene covers again.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(skyProgram_);
  current_ = nullptr;
  glUniform4fv(uSkyTop_, 1, &top.x);
  glUniform4fv(uSkyBottom_, 1, &bottom.x);
  glUniform1f(uSkyBands_, static_cast<float>(kSkyBands));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * (kSkyBands + 1));
  // No flush here, on a software renderer either: Mesa's llvmpipe then draws the frame in two
  // passes over its tiles of the screen, and the 500 tiles' frame cost 10-30 % more than with
  // one (more at 4 samples, whose colour buffer the second pass loads again).
}

// Binds the program if it is not the current one and brings its uniforms up to the current view.
// Uniform values stay with a program, so switching back to it within a view costs only the bind.
void GlRenderBackend::use(MeshProgram& p) {
  if (current_ != &p) {
    glUseProgram(p.id);
    current_ = &p;
  }
  if (p.viewSerial == viewSerial_) return;
  // Each program gets the view's uniforms the first time it is used in a view.
  p.viewSerial = viewSerial_;
  const glm::mat4 viewProjection = view_.projection * view_.view;
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  glUniform3fv(p.lightDirection, 1, &view_.lightDirection.x);
  glUniform3fv(p.lightColor, 1, &view_.lightColor.x);
  glUniform3fv(p.ambient, 1, &view_.ambient.x);
  // Texture unit 0, the one beginView makes active.
  glUniform1i(p.texture, 0);
}

void GlRenderBackend::draw(const DrawBatch& batch) {
  if (!batch.mesh || batch.count == 0 || batch.mesh->indices().empty()) return;
  // The shared white texture counts as none, so such batches avoid sampling.
  const bool textured = batch.texture && batch.texture != Texture::white();
  const int shading = !batch.lit ? 0 : batch.mesh->faceted() ? 1 : 2;
  use(programs_[hardwareInstancing_ ? 0 : 1][textured ? 1 : 0][shading]);
  if (textured) glBindTexture(GL_TEXTURE_2D, upload(*batch.texture));
  if (batch.transparent) {
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it accumulates as coverage: a source alpha of 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against depth but do not write it, so they cannot hide
    // something drawn after them.
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  // Mirroring reverses the winding of each triangle; without the switch, culling would remove the
  // outer faces and keep the inner ones.
  glFrontFace(batch.mirrored ? GL_CW : GL_CCW);
  if (!hardwareInstancing_) {
    drawExpanded(batch);
    return;
  }
  const GpuMesh* mesh = upload(*batch.mesh);
  glBindVertexArray(mesh->vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  instanceScratch_.resize(batch.count);
  GpuInstance* out = instanceScratch_.data();
  for (std::size_t i = 0; i < batch.count; ++i) {
    const DrawInstance& in = batch.instances[i];
    // glm stores columns, so row r gathers element r of each column, with the translation in w. A
    // move by 5 along x gives row 0 as (1, 0, 0, 5), and its dot product with (2, 0, 0, 1) is 7.
    for (int r = 0; r < 3; ++r)
      out[i].row[r] = glm::vec4(in.model[0][r], in.model[1][r], in.model[2][r], in.model[3][r]);
    out[i].color = in.color;
    out[i].uvTransform = in.uvTransform;
  }
  // A fresh store every draw: the driver need not wait for the previous draw's instances.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceScratch_.size() * sizeof(GpuInstance)),
               instanceScratch_.data(), GL_STREAM_DRAW);
  glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
}

void GlRenderBackend::drawExpanded(const DrawBatch& batch) {
  const Mesh& mesh = *batch.mesh;
  const auto& source = mesh.vertices();
  const std::size_t perInstance = source.size();
  expandedScratch_.resize(perInstance * batch.count);
  ExpandedVertex* v = expandedScratch_.data();
  for (std::size_t i = 0; i < batch.count; ++i) {
    const DrawInstance& inst = batch.instances[i];
    const glm::mat4& model = inst.model;
    // The same normal transform as the instanced shader: the cofactor matrix, sign-corrected.
    const glm::mat3 m(model);
    const glm::mat3 cofactor(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    const float handedness = glm::dot(m[0], glm::cross(m[1], m[2])) < 0.0f ? -1.0f : 1.0f;
    const glm::vec2 scale(inst.uvTransform.z, inst.uvTransform.w), offset(inst.uvTransform.x, inst.uvTransform.y);
    for (const MeshVertex& s : source) {
      v->position = glm::vec3(model * glm::vec4(s.position, 1.0f));
      v->normal = cofactor * s.normal * handedness;
      v->uv = s.uv * scale + offset;
      v->color = inst.color;
      v->uvRect = inst.uvTransform;
      ++v;
    }
  }
  glBindVertexArray(expandedVao_);
  // The index list of n copies of a mesh only changes with the mesh and with n, so each mesh
  // keeps its own: the batches of a frame take turns between meshes.
  auto [it, fresh] = expandedIndexLists_.try_emplace(mesh.id());
  ExpandedIndexList& list = it->second;
  if (fresh) glGenBuffers(1, &list.buffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, list.buffer);
  if (fresh || list.revision != mesh.revision() || list.copies < batch.count) {
    const std::size_t copies = std::max(batch.count, list.revision == mesh.revision() ? list.copies : std::size_t{0});
    const auto& indices = mesh.indices();
    indexScratch_.clear();
    indexScratch_.reserve(indices.size() * copies);
    for (std::size_t c = 0; c < copies; ++c) {
      const auto base = static_cast<std::uint32_t>(c * perInstance);
      for (std::uint32_t index : indices) indexScratch_.push_back(base + index);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(std::uint32_t)),
                 indexScratch_.data(), GL_STATIC_DRAW);
    list.revision = mesh.revision();
    list.copies = copies;
    ++indexListUploads_;
  }
  glBindBuffer(GL_ARRAY_BUFFER, expandedVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(expandedScratch_.size() * sizeof(ExpandedVertex)),
               expandedScratch_.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices().size() * batch.count), GL_UNSIGNED_INT, nullptr);
}

// current_ is left as it was although program 0 is now bound; the next beginView resets it, so no
// draw may come between.
void GlRenderBackend::endFrame() {
  glBindVertexArray(0);
  glUseProgram(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  glViewport(0, 0, drawable_.x, drawable_.y);
}

// Uses the size given to the last beginFrame; before the first one it is zero and the result is
// empty.
PixelBuffer GlRenderBackend::readPixels() const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return readGlFramebuffer(drawable_);
}

void GlRenderBackend::finish() { glFinish(); }

}  // namespace engine
