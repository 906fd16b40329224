/*
 * Turns laid-out UI elements and immediate-mode rectangles into textured quads and draws them in
 * batches. A draw call runs begin(), which builds GL objects when needed and records the GL state;
 * then push() once per quad, which picks a shader variant and files four vertices under a batch;
 * then flush(), which uploads the vertices as one stream and draws; then end(), which puts back
 * the recorded state. Labels go through a shared atlas page, tracked by a generation number. If
 * the page fills up in the middle of a frame, the queued quads are flushed before it is wiped,
 * because they still sample the old contents.
 */
#include "engine/ui/UiRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>

#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Gl.hpp"
#include "engine/render/GlShader.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

namespace {

// These values are written as plain numbers in the fragment shader, so both sides must change
// together. With kShapeNone the shader skips the distance test and the quad covers its whole area.
constexpr int kShapeRect = 0, kShapeRounded = 1, kShapeCircle = 2, kShapeNone = 3;
constexpr int kFillNone = 0, kFillHorizontal = 1, kFillRadial = 2;

// One vertex of a quad. Everything but the position, the local point and the texture
// coordinate is the same on all four corners and reaches the fragments flat.
const char* kVertexBody = R"(
layout(location = 0) in vec2 aScreen;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aRect;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec2 aUv;
layout(location = 6) in int aMode;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUv;
flat out vec4 vRect;
flat out vec4 vShape;
flat out vec4 vColor;
flat out int vMode;
void main() {
  vLocal = aLocal;
  vUv = aUv;
  vRect = aRect;
  vShape = aShape;
  vColor = aColor;
  vMode = aMode;
  gl_Position = vec4(aScreen / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vRect: the shape's rectangle (min, size) in local units. vShape: corner radius, edge
// softness, fill amount. vMode: shape in bits 0-1 (rectangle, rounded, circle, none), fill
// in bits 2-3 (none, horizontal, radial), texture in bits 4-5 (none, image, text atlas).
//
// The program is built in a few variants that leave out what their quads never use: a
// software renderer runs every branch of a shader for every pixel, so a label should not
// pay for the signed distances of a button, nor a button for a texture lookup.
const char* kFragmentBody = R"(
in vec2 vLocal;
in vec2 vUv;
flat in vec4 vRect;
flat in vec4 vShape;
flat in vec4 vColor;
flat in int vMode;
#if IMAGE
uniform sampler2D uImage;
#endif
#if ATLAS
uniform sampler2D uAtlas;
#endif
out vec4 fragColor;

float boxDistance(vec2 p, vec2 b) {
  vec2 d = abs(p) - b;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}

void main() {
  int shape = vMode & 3;
  int fill = (vMode >> 2) & 3;
  int source = vMode >> 4;
  vec2 halfSize = max(vRect.zw * 0.5, vec2(1e-4));
  vec2 q = vLocal - (vRect.xy + halfSize);
  vec4 c = vColor;
  // The mode is the same over a whole quad, so derivatives inside these branches are taken
  // in uniform control flow.
  float cover = 1.0;
#if SHAPES
  if (shape != 3) {
    float d;
    if (shape == 1) {
      float r = clamp(vShape.x, 0.0, min(halfSize.x, halfSize.y));
      d = boxDistance(q, halfSize - vec2(r)) - r;
    } else if (shape == 2) {
      d = (length(q / halfSize) - 1.0) * min(halfSize.x, halfSize.y);
    } else {
      d = boxDistance(q, halfSize);
    }
    float softness = vShape.y;
    cover = softness > 0.0 ? 1.0 - smoothstep(-softness, softness, d) : clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
  }
  if (fill == 1) {
    float edge = vRect.x + clamp(vShape.z, 0.0, 1.0) * vRect.z;
    cover *= clamp((edge - vLocal.x) / max(fwidth(vLocal.x), 1e-4) + 0.5, 0.0, 1.0);
  }
#endif
#if RADIAL
  if (fill == 2 && vShape.z < 1.0) {
    // Angle from the top, clockwise: atan(x, y) is 0 straight up and grows to the right.
    float angle = atan(q.x, q.y);
    if (angle < 0.0) angle += 6.28318530718;
    if (angle > clamp(vShape.z, 0.0, 1.0) * 6.28318530718) cover = 0.0;
  }
#endif
#if IMAGE
  if (source == 1) c *= texture(uImage, vUv);
#endif
#if ATLAS
  if (source == 2) c.a *= texture(uAtlas, vUv).r;
#endif
  fragColor = vec4(c.rgb, c.a * cover);
}
)";

// The variants: which features each compiles in.
struct ProgramFeatures {
  // Put in front of the link error, so the log tells which variant failed.
  const char* name;
  bool shapes, radial, image, atlas;
};
// The order has to agree with the index constants below: push() chooses a variant by index and
// flush() looks it up in programs_ by the same number.
constexpr ProgramFeatures kPrograms[] = {
    {"flat", false, false, false, false},   // rectangles of one colour (the immediate GUI)
    {"text", false, false, false, true},    // labels
    {"shapes", true, false, false, false},  // rectangles, rounded rectangles, circles, bars
    {"full", true, true, true, true},       // pictures and radial fills
};
constexpr int kFlatProgram = 0, kTextProgram = 1, kShapesProgram = 2, kFullProgram = 3;
// Guards the length alone; a swapped pair of rows would still compile.
static_assert(std::size(kPrograms) == UiRenderer::kProgramCount);

// Each feature is defined as 0 or 1 rather than left out, because GLSL does not treat an undefined
// name in #if as 0 the way C++ does.
std::string sourceWith(bool es, const ProgramFeatures& f, const char* body) {
  const auto flag = [](const char* name, bool on) { return std::string("#define ") + name + (on ? " 1\n" : " 0\n"); };
  return glslPrelude(es) + flag("SHAPES", f.shapes) + flag("RADIAL", f.radial) + flag("IMAGE", f.image) +
         flag("ATLAS", f.atlas) + body;
}

// Returns 0 on failure and appends the reason to log; on success log stays untouched, so an empty
// log means that everything linked. The caller owns the program.
unsigned linkProgram(bool es, const ProgramFeatures& f, std::string& log) {
  std::string error;
  const unsigned p = linkShaderProgram(sourceWith(es, f, kVertexBody), sourceWith(es, f, kFragmentBody), error);
  if (!p) log += std::string(f.name) + " program: " + error;
  return p;
}

}  // namespace

// Texture source as the shader reads it from bits 4 and up of the mode.
constexpr int kSourceNone = 0, kSourceImage = 1, kSourceAtlas = 2;
// With a unit of its own the atlas stays bound while flush() switches images on unit 0, so text
// batches need no texture bind.
constexpr unsigned kAtlasUnit = 1;  // texture unit of the text atlas; images use unit 0

// What push() needs to know of one quad. The covered area and the shape's rectangle are kept apart
// because a soft shadow spills over its shape: the shader measures distances from rect, while quad
// says which pixels are touched at all.
struct UiRenderer::Quad {
  glm::mat3 toScreen{1.0f};
  UiRect quad;  // the area covered, local units
  UiRect rect;  // the shape's rectangle, local units
  int shape = kShapeRect;
  float radius = 0.0f;
  float softness = 0.0f;
  int fill = kFillNone;
  float fillAmount = 1.0f;
  glm::vec4 color{1.0f};
  int source = kSourceNone;
  unsigned image = 0;                    // with kSourceImage
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // the quad's texture coordinates: min, max
};

// Unlike begin(), this goes on after a failure, so the log covers all variants that do not link.
// Programs that link are deleted at once.
std::string UiRenderer::compileCheck(bool es) {
  std::string log;
  for (const ProgramFeatures& f : kPrograms) {
    const unsigned p = linkProgram(es, f, log);
    if (p) glDeleteProgram(p);
  }
  return log;
}

UiRenderer::~UiRenderer() {
  // Without a current context the driver has already dropped our objects with it.
  if (glContextIsCurrent()) release();
}

// Returns the renderer to its state before the first draw, so a later begin() builds everything
// again. Does nothing if begin() has not succeeded since the last release.
void UiRenderer::release() {
  if (!ready_) return;
  for (auto& [k, t] : imageTextures_)
    if (t.id) glDeleteTextures(1, &t.id);
  imageTextures_.clear();
  if (atlas_) glDeleteTextures(1, &atlas_);
  atlas_ = 0;
  atlasEntries_.clear();
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
  for (Program& p : programs_) {
    if (p.id) glDeleteProgram(p.id);
    // Also resets screenSet to zero. begin() uses a screen of at least 1x1, so the next flush()
    // sees a difference and sets the uniform on the new program.
    p = Program{};
  }
  vao_ = vbo_ = ibo_ = 0;
  // The next index buffer starts without contents; a stale count here would make flush() skip
  // filling it.
  indexedQuads_ = 0;
  batcher_.clear();
  for (auto& v : batchVertices_) v.clear();
  ready_ = false;
}

// Prepares the context for push() and flush(); end() must follow when it returns true. A failure
// sets failed_, which nothing here clears, so later calls return false at once and the error is
// logged a single time.
bool UiRenderer::begin() {
  if (failed_) return false;
  if (!glContextIsCurrent()) {
    Log::error("ui", "no GL context is current; the UI is not drawn");
    failed_ = true;
    return false;
  }
  if (!ready_) {
    const bool es = !glIsDesktop();
    std::string log;
    for (int i = 0; i < kProgramCount; ++i) {
      Program& p = programs_[i];
      p.id = linkProgram(es, kPrograms[i], log);
      // One missing variant is enough to give up; the ones already linked are deleted below.
      if (!p.id) break;
      p.screen = glGetUniformLocation(p.id, "uScreen");
      // glUniform acts on the program in use, so it has to be made current first. Variants without
      // a sampler get location -1, which GL ignores.
      glUseProgram(p.id);
      glUniform1i(glGetUniformLocation(p.id, "uImage"), 0);
      glUniform1i(glGetUniformLocation(p.id, "uAtlas"), static_cast<GLint>(kAtlasUnit));
    }
    if (!log.empty()) {
      Log::error("ui", "the UI shader does not build; the UI is not drawn: " + log);
      for (Program& p : programs_) {
        if (p.id) glDeleteProgram(p.id);
        p = Program{};
      }
      failed_ = true;
      return false;
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    const auto floats = [&](GLuint location, GLint n, std::size_t offset) {
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, n, GL_FLOAT, GL_FALSE, stride, at(offset));
    };
    // Locations and component counts mirror the layout lines of kVertexBody.
    floats(0, 2, offsetof(Vertex, screen));
    floats(1, 2, offsetof(Vertex, local));
    floats(2, 4, offsetof(Vertex, rect));
    floats(3, 4, offsetof(Vertex, shape));
    floats(4, 4, offsetof(Vertex, color));
    floats(5, 2, offsetof(Vertex, uv));
    glEnableVertexAttribArray(6);
    // The integer form of the call is needed: glVertexAttribPointer would convert the mode to
    // float, and the shader takes its bits apart as an int.
    glVertexAttribIPointer(6, 1, GL_INT, stride, at(offsetof(Vertex, mode)));
    // The index buffer binding is stored in the vertex array object, so binding vao_ later brings
    // it back. flush() relies on this when it refills the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    ready_ = true;
  }
  saved_.blend = glIsEnabled(GL_BLEND);
  saved_.depth = glIsEnabled(GL_DEPTH_TEST);
  saved_.cull = glIsEnabled(GL_CULL_FACE);
  saved_.scissor = glIsEnabled(GL_SCISSOR_TEST);
  glGetIntegerv(GL_CURRENT_PROGRAM, &saved_.program);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &saved_.vao);
  glGetIntegerv(GL_VIEWPORT, saved_.viewport);
  glGetIntegerv(GL_BLEND_SRC_RGB, &saved_.blendSrcRgb);
  glGetIntegerv(GL_BLEND_DST_RGB, &saved_.blendDstRgb);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &saved_.blendSrcA);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &saved_.blendDstA);
  // Read before the switches below, which change the active unit. Texture bindings belong to a
  // unit, so each of the two units is made active to ask for its own.
  glGetIntegerv(GL_ACTIVE_TEXTURE, &saved_.activeTexture);
  glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &saved_.atlasUnitTexture);
  glActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &saved_.texture);

  // At least 1, because the vertex shader divides by the screen size.
  const int w = std::max(Screen::width(), 1), h = std::max(Screen::height(), 1);
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own source factor, ONE, so coverage adds up in the target. Alpha 0.5 over 0.5
  // gives 0.5 + 0.5 * 0.5 = 0.75; with SRC_ALPHA it would stay at 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  screen_ = glm::vec2(static_cast<float>(w), static_cast<float>(h));
  // Before the first label there is no page yet; startAtlasOver() then binds the new one to this
  // unit itself.
  if (atlas_) {
    glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glActiveTexture(GL_TEXTURE0);
  }
  return true;
}

void UiRenderer::end() {
  glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(saved_.atlasUnitTexture));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(saved_.texture));
  // Comes after both texture binds, since they need their own units active.
  glActiveTexture(static_cast<GLenum>(saved_.activeTexture));
  glBlendFuncSeparate(static_cast<GLenum>(saved_.blendSrcRgb), static_cast<GLenum>(saved_.blendDstRgb),
                      static_cast<GLenum>(saved_.blendSrcA), static_cast<GLenum>(saved_.blendDstA));
  glViewport(saved_.viewport[0], saved_.viewport[1], saved_.viewport[2], saved_.viewport[3]);
  glBindVertexArray(static_cast<GLuint>(saved_.vao));
  glUseProgram(static_cast<GLuint>(saved_.program));
  const auto set = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };
  set(GL_BLEND, saved_.blend);
  set(GL_DEPTH_TEST, saved_.depth);
  set(GL_CULL_FACE, saved_.cull);
  set(GL_SCISSOR_TEST, saved_.scissor);
}

// Queues one quad; nothing reaches GL until flush(). Corners are transformed here rather than in
// the shader, so quads with different matrices can share a batch.
void UiRenderer::push(const Quad& q) {
  if (q.color.a <= 0.0f) return;
  // A radial fill of 1 hides nothing, so it counts as unfilled and avoids the full program. A
  // horizontal fill stays a fill at any amount.
  const bool filled = q.fill == kFillHorizontal || (q.fill == kFillRadial && q.fillAmount < 1.0f);
  // Falls back to the full program, and the tests below look for a cheaper one that still has
  // every feature the quad uses. An image, or a radial fill below 1, stays with the full one.
  int program = kFullProgram;
  if (q.source == kSourceAtlas && q.shape == kShapeNone && !filled) {
    program = kTextProgram;
  } else if (q.source == kSourceNone && q.shape == kShapeNone && !filled) {
    program = kFlatProgram;
  } else if (q.source == kSourceNone && !(filled && q.fill == kFillRadial)) {
    program = kShapesProgram;
  }
  const glm::vec4 rect(q.rect.min, q.rect.size);
  const glm::vec4 shape(q.radius, q.softness, q.fillAmount, 0.0f);
  // Packs shape, fill and source as the shader unpacks them. A rounded rectangle (1) with a
  // horizontal fill (1) and an image (1) gives 1 + 4 + 16 = 21.
  const std::int32_t mode = q.shape | ((filled ? q.fill : kFillNone) << 2) | (q.source << 4);
  const glm::vec2 lo = q.quad.min, hi = q.quad.max();
  // Corners in the order of the index pattern: lower left, lower right, upper left, upper right.
  const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, {lo.x, hi.y}, hi};
  const glm::vec2 uvs[4] = {{q.uv.x, q.uv.y}, {q.uv.z, q.uv.y}, {q.uv.x, q.uv.w}, {q.uv.z, q.uv.w}};
  glm::vec2 screen[4];
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 s = q.toScreen * glm::vec3(corners[i], 1.0f);
    screen[i] = glm::vec2(s.x, s.y);
  }
  // Screen bounds of the possibly rotated quad, which the batcher needs to judge what overlaps.
  const glm::vec2 screenLo = glm::min(glm::min(screen[0], screen[1]), glm::min(screen[2], screen[3]));
  const glm::vec2 screenHi = glm::max(glm::max(screen[0], screen[1]), glm::max(screen[2], screen[3]));
  // The image id goes above the low 8 bits and the program index into them; flush() splits the key
  // again. Image 5 with the full program (3) gives 5 * 256 + 3 = 1283.
  const std::uint64_t image = q.source == kSourceImage ? q.image : 0;
  const std::size_t batch =
      batcher_.add((image << 8) | static_cast<std::uint64_t>(program), UiRect::fromMinMax(screenLo, screenHi));
  // Vectors from earlier flushes are reused by batch number; one is added when this flush has more
  // batches than any before.
  if (batch == batchVertices_.size()) batchVertices_.emplace_back();
  std::vector<Vertex>& out = batchVertices_[batch];
  for (int i = 0; i < 4; ++i) out.push_back(Vertex{screen[i], corners[i], rect, shape, q.color, uvs[i], mode});
}

// Draws what is queued, batch by batch in the batcher's order, and empties the queue. Needs vao_
// bound, so call it between begin() and end(). It can run several times in a frame, since
// startAtlasOver() calls it too.
void UiRenderer::flush() {
  const std::size_t batches = batcher_.size();
  if (batches == 0) return;
  // Every batch's quads, one after the other, in one stream.
  stream_.clear();
  for (std::size_t b = 0; b < batches; ++b)
    stream_.insert(stream_.end(), batchVertices_[b].begin(), batchVertices_[b].end());
  const std::size_t quads = stream_.size() / 4;
  // At least doubles, so a slowly growing screen does not rebuild the indices each frame: with 100
  // quads covered, needing 101 makes room for 200.
  if (quads > indexedQuads_) {
    // Two triangles per quad; the pattern only grows, to the most quads seen at once.
    const std::size_t n = std::max(quads, indexedQuads_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(n * 6);
    for (std::size_t i = 0; i < n; ++i) {
      const auto first = static_cast<std::uint32_t>(i * 4);
      // Two triangles sharing the diagonal from lower right to upper left, in the corner order of
      // push(). The second quad gets 4, 5, 6, 6, 5, 7.
      for (std::uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(first + k);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    indexedQuads_ = n;
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // A fresh store each time: the driver need not wait for the previous draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_.size() * sizeof(Vertex)), stream_.data(),
               GL_STREAM_DRAW);
  std::size_t first = 0;
  // Forgotten between flushes on purpose: imageTexture() binds textures to the same unit while
  // quads are being gathered.
  unsigned boundImage = 0;
  for (std::size_t b = 0; b < batches; ++b) {
    const std::uint64_t key = batcher_.key(b);
    Program& p = programs_[key & 0xff];
    glUseProgram(p.id);
    // A uniform's value stays with its program, so it is sent again only when the screen size
    // differs from the last one this program saw.
    if (p.screenSet != screen_) {
      glUniform2f(p.screen, screen_.x, screen_.y);
      p.screenSet = screen_;
    }
    const auto image = static_cast<unsigned>(key >> 8);
    if (image && image != boundImage) {
      glBindTexture(GL_TEXTURE_2D, image);
      boundImage = image;
    }
    const std::size_t n = batchVertices_[b].size() / 4;
    // The last argument is a byte offset into the indices. After a batch of 10 quads the next one
    // starts at 10 * 6 * 4 = 240. This works because the stream holds the batches in the same
    // order.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * 6 * sizeof(std::uint32_t)));
    first += n;
    // clear() keeps the capacity for the next frame.
    batchVertices_[b].clear();
    ++drawCalls_;
  }
  batcher_.clear();
}

bool UiRenderer::drawCanvases(const std::vector<UiElement>& elements) {
  if (!begin()) return false;
  // The clock for lastUsed and atlasStartFrame_. It counts canvas draws that got past begin();
  // drawGui() does not advance it.
  ++frame_;
  for (const UiElement& e : elements) {
    // Skipped before any raster or atlas work, so a label faded out this way also ages towards
    // dropUnusedText().
    if (e.alpha <= 0.0f) continue;
    if (auto* img = dynamic_cast<Image*>(e.graphic)) {
      drawImage(e, *img);
    } else if (auto* txt = dynamic_cast<Text*>(e.graphic)) {
      drawText(e, *txt);
    }
  }
  flush();
  dropUnusedText();
  end();
  return true;
}

// An empty list succeeds without touching GL, even when there is no context.
bool UiRenderer::drawGui(const std::vector<GuiDraw>& draws) {
  if (draws.empty()) return true;
  if (!begin()) return false;
  for (const GuiDraw& d : draws) {
    Quad q;
    // toScreen stays the identity, so the rectangles are taken as screen pixels with the origin at
    // the lower left.
    q.quad = q.rect = d.rect;
    q.shape = kShapeNone;
    q.color = d.color;
    push(q);
  }
  flush();
  end();
  return true;
}

// Needs no GL context. Unlike drawCanvases(), it reads through e.graphic without a test, so each
// element must have one.
void UiRenderer::fingerprint(Fingerprint& f, const std::vector<UiElement>& elements,
                             const std::vector<GuiDraw>& draws) {
  f.add(glm::ivec2(Screen::width(), Screen::height()));
  // The counts go in ahead of the items, so that moving a boundary between the two lists changes
  // the input.
  f.add(elements.size());
  for (const UiElement& e : elements) {
    f.add(e.graphic);
    // Text is rasterized at this scale, so it can change the glyphs even where the frame is the
    // same.
    f.add(e.canvas ? e.canvas->scaleFactor() : 1.0f);
    f.add(e.frame.toScreen);
    f.add(e.frame.rect.min);
    f.add(e.frame.rect.size);
    f.add(e.alpha);
    f.add(e.graphic->color);
    f.add(e.graphic->stateTint);
    if (const auto* image = dynamic_cast<const Image*>(e.graphic)) {
      f.add(std::string_view(image->texture));
      f.add(image->shape);
      f.add(image->cornerRadius);
      f.add(image->fillMethod);
      f.add(image->fillAmount);
      f.add(image->shadow);
      f.add(image->shadowColor);
      f.add(image->shadowOffset);
      f.add(image->shadowSoftness);
    } else if (const auto* text = dynamic_cast<const Text*>(e.graphic)) {
      f.add(std::string_view(text->text));
      f.add(std::string_view(text->font));
      f.add(text->fontSize);
      f.add(text->alignment);
      f.add(text->wrap);
      f.add(text->outlineWidth);
      f.add(text->outlineColor);
      f.add(text->shadow);
      f.add(text->shadowColor);
      f.add(text->shadowOffset);
    }
  }
  f.add(draws.size());
  for (const GuiDraw& d : draws) {
    f.add(d.rect.min);
    f.add(d.rect.size);
    f.add(d.color);
  }
}

// Queues the shadow first and the picture second, so the picture blends over its own shadow.
void UiRenderer::drawImage(const UiElement& e, Image& image) {
  Quad q;
  q.toScreen = e.frame.toScreen;
  q.rect = q.quad = e.frame.rect;
  q.shape = image.shape == ImageShape::RoundedRectangle ? kShapeRounded
            : image.shape == ImageShape::Circle         ? kShapeCircle
                                                        : kShapeRect;
  q.radius = image.cornerRadius;
  q.fill = image.fillMethod == FillMethod::Horizontal  ? kFillHorizontal
           : image.fillMethod == FillMethod::Radial360 ? kFillRadial
                                                       : kFillNone;
  q.fillAmount = image.clampedFill();
  // Shared by shadow and picture, so both fade together: a group alpha of 0.5, a colour alpha of
  // 0.8 and a tint alpha of 1 give 0.4.
  const float alpha = e.alpha * image.color.a * image.stateTint.a;

  if (image.shadow && image.shadowColor.a > 0.0f) {
    // Copied before the texture is set below, so the shadow is a plain silhouette with the same
    // shape, radius and fill.
    Quad s = q;
    s.rect.min += image.shadowOffset;
    s.softness = std::max(image.shadowSoftness, 0.0f);
    // The soft edge fades out at a distance of softness beyond the shape, so the quad grows by
    // that much on each side. A 100x50 shadow with softness 8 needs 116x66; without the margin the
    // blur would be cut off.
    s.quad = UiRect{s.rect.min - glm::vec2(s.softness), s.rect.size + glm::vec2(2.0f * s.softness)};
    s.color = image.shadowColor;
    s.color.a *= alpha;
    push(s);
  }
  q.color = image.color * image.stateTint;
  // The product above lacks the group alpha, so alpha is set separately.
  q.color.a = alpha;
  // When the texture cannot be had the id is 0, the source stays none, and the shape is drawn in
  // its plain colour.
  if (!image.texture.empty()) q.image = imageTexture(image.texture);
  if (q.image) q.source = kSourceImage;
  push(q);
}

// Places the rasterized label in its rectangle and queues up to three quads, back to front:
// shadow, outline, fill. Bitmaps are measured in pixels and the layout in canvas units, hence the
// divisions by ppu.
void UiRenderer::drawText(const UiElement& e, Text& text) {
  const float ppu = e.canvas ? e.canvas->scaleFactor() : 1.0f;
  const Text::Raster& r = text.raster(ppu, e.frame.rect.size.x);
  if (!r.fill) return;
  const glm::vec2 size = glm::vec2(static_cast<float>(r.fill->width), static_cast<float>(r.fill->height)) / ppu;
  const UiRect& rect = e.frame.rect;

  glm::vec2 origin = rect.min;
  const int a = static_cast<int>(text.alignment);
  // Alignments are taken as rows of three: value 5 gives column 2 and row 1, the middle of the
  // right edge.
  const int column = a % 3, row = a / 3;  // row 0 upper, 1 middle, 2 lower
  origin.x += column == 0 ? 0.0f : column == 1 ? (rect.size.x - size.x) * 0.5f : rect.size.x - size.x;
  // With y pointing up, the upper row gets the whole gap. Text 40 high in a rectangle of 100 moves
  // up by 60, 30 or 0. If the text is larger than the rectangle the gap is negative and it sticks
  // out.
  origin.y += row == 2 ? 0.0f : row == 1 ? (rect.size.y - size.y) * 0.5f : rect.size.y - size.y;

  // Unrotated, unscaled text lands on whole pixels, so the glyphs stay as sharp as rendered.
  const glm::mat3& m = e.frame.toScreen;
  // glm indexes by column first, so the first two tests rule out rotation and shear. The scale
  // must equal ppu, so that one bitmap pixel covers one screen pixel.
  if (m[0][1] == 0.0f && m[1][0] == 0.0f && std::abs(m[0][0] - ppu) < 1e-4f && std::abs(m[1][1] - ppu) < 1e-4f) {
    const glm::vec2 screen = e.frame.localToScreen(origin);
    // The correction is in pixels and is turned back into units: at ppu 2 a left edge at 100.3
    // moves by -0.3 / 2 = -0.15.
    origin += (glm::round(screen) - screen) / ppu;
  }

  const float alpha = e.alpha * text.color.a * text.stateTint.a;
  const auto quadAt = [&](glm::vec2 at, const TextBitmap& bm, std::uint64_t key, glm::vec4 color) {
    Quad q;
    q.toScreen = m;
    q.rect = q.quad = UiRect{at, glm::vec2(static_cast<float>(bm.width), static_cast<float>(bm.height)) / ppu};
    q.shape = kShapeNone;
    q.color = color;
    const AtlasEntry* entry = atlasEntry(key, r.version, bm);
    if (!entry) return;
    // Read after atlasEntry(), which may have replaced the page with a larger one.
    const float page = static_cast<float>(packer_.size());
    const PackedSlot& slot = entry->slot;
    q.source = kSourceAtlas;
    // Texels to the 0..1 range: a slot at x 256, 128 wide, on a page of 1024 runs from 0.25 to
    // 0.375.
    q.uv = glm::vec4(static_cast<float>(slot.x), static_cast<float>(slot.y), static_cast<float>(slot.x + slot.width),
                     static_cast<float>(slot.y + slot.height)) /
           page;
    push(q);
  };
  // Two atlas keys for each label: serial 7 gives 14 for the fill and 15 for the outline.
  const std::uint64_t fillKey = text.serial() * 2, outlineKey = text.serial() * 2 + 1;
  // The outline bitmap has to start outlinePx pixels left of and below the fill for the two to
  // line up; 4 pixels at ppu 2 are 2 units.
  const glm::vec2 outlineShift(static_cast<float>(r.outlinePx) / ppu);
  if (text.shadow && text.shadowColor.a > 0.0f) {
    glm::vec4 c = text.shadowColor;
    c.a *= alpha;
    // With an outline, the shadow is cast by the wider outlined form. Either way it reuses a
    // bitmap the label has anyway, in another colour, so it costs no extra atlas space.
    if (r.outline) {
      quadAt(origin - outlineShift + text.shadowOffset, *r.outline, outlineKey, c);
    } else {
      quadAt(origin + text.shadowOffset, *r.fill, fillKey, c);
    }
  }
  if (r.outline && text.outlineColor.a > 0.0f) {
    glm::vec4 c = text.outlineColor;
    c.a *= alpha;
    quadAt(origin - outlineShift, *r.outline, outlineKey, c);
  }
  glm::vec4 c = text.color * text.stateTint;
  c.a = alpha;
  quadAt(origin, *r.fill, fillKey, c);
}

// Finds a label bitmap's place in the atlas, uploading it if it is new, has changed or was on an
// earlier page. Returns nullptr when it cannot fit even the largest page. The pointer goes into a
// std::map, so adding other entries does not move it.
const UiRenderer::AtlasEntry* UiRenderer::atlasEntry(std::uint64_t key, std::uint64_t version,
                                                     const TextBitmap& bitmap) {
  AtlasEntry& e = atlasEntries_[key];
  e.lastUsed = frame_;
  // A new entry has generation 0, while an existing page has at least 1, so it cannot match by
  // accident.
  if (atlas_ && e.generation == atlasGeneration_ && e.version == version) return &e;
  // A changed label takes a fresh slot; its old one stays occupied until the page starts over.
  std::optional<PackedSlot> slot = atlas_ ? packer_.allocate(bitmap.width, bitmap.height) : std::nullopt;
  if (!slot) {
    if (!packer_.fitsEmpty(bitmap.width, bitmap.height, std::max(maxTextureSize_, firstAtlasSize_))) {
      if (!toldTooLarge_) {
        Log::error("ui", "a label of " + std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height) +
                             " pixels is larger than the largest texture here (" + std::to_string(maxTextureSize_) +
                             "); it is not drawn");
        toldTooLarge_ = true;
      }
      // Removed so that its empty slot is not counted among this frame's labels below.
      atlasEntries_.erase(key);
      return nullptr;
    }
    // The labels drawn this frame will all want a place again next frame.
    const auto area = [&](int w, int h) {
      return static_cast<std::int64_t>(w + packer_.padding()) * static_cast<std::int64_t>(h + packer_.padding());
    };
    std::int64_t needed = area(bitmap.width, bitmap.height);
    // The entry itself is left out because its slot may still hold the size of an older version;
    // the new size was counted above.
    for (const auto& [k, other] : atlasEntries_)
      if (k != key && other.lastUsed == frame_) needed += area(other.slot.width, other.slot.height);
    startAtlasOver(std::max(bitmap.width, bitmap.height), needed);
    slot = packer_.allocate(bitmap.width, bitmap.height);
  }
  // The bitmaps are white with coverage in alpha: the atlas keeps the alpha alone.
  std::vector<std::uint8_t> alpha(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
  for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = bitmap.rgba[i * 4 + 3];
  glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Rows here are tightly packed bytes. With GL's default alignment of 4, a bitmap 5 wide would be
  // read as if its rows were 8 bytes apart.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, slot->x, slot->y, bitmap.width, bitmap.height, GL_RED, GL_UNSIGNED_BYTE,
                  alpha.data());
  glActiveTexture(GL_TEXTURE0);
  // Recorded after the upload: together these make the early return above succeed next time.
  e.version = version;
  e.generation = atlasGeneration_;
  e.slot = *slot;
  ++uploads_;
  return &e;
}

// Wipes the page, enlarging it if needed, and makes each earlier entry stale. The entries stay in
// the map and upload again when next drawn.
void UiRenderer::startAtlasOver(int minimumSize, std::int64_t neededArea) {
  // What is gathered so far samples the page as it is now.
  flush();
  // Begins with the current size, so a page that filled up over many frames is normally just
  // cleared.
  int size = atlas_ ? packer_.size() : firstAtlasSize_;
  // Full twice in one frame: the labels on screen need a larger page, not another start.
  if (atlas_ && atlasStartFrame_ == frame_) size = std::min(size * 2, std::max(maxTextureSize_, size));
  atlasStartFrame_ = frame_;
  // Room for the largest label, and twice the area of this frame's: shelves waste some.
  const auto roomy = [&](int s) {
    // For a needed area of 600000 the page must hold 1200000 texels: 1024 * 1024 = 1048576 is too
    // small, so it doubles to 2048 if the driver allows that.
    return packer_.fitsEmpty(minimumSize, minimumSize, s) && static_cast<std::int64_t>(s) * s >= 2 * neededArea;
  };
  while (!roomy(size) && size < maxTextureSize_) size = std::min(size * 2, maxTextureSize_);
  if (!atlas_) glGenTextures(1, &atlas_);
  glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // A cleared page: the gaps between labels must read as empty.
  const std::vector<std::uint8_t> zero(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
  // There are no mipmaps, and GL's default minifying filter expects them; without this line the
  // texture would be incomplete and not sample properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glActiveTexture(GL_TEXTURE0);
  packer_.reset(size);
  // Invalidates the old slots in one step, since atlasEntry() compares generations.
  ++atlasGeneration_;
}

// Returns the GL texture for an image path, or 0 if there is nothing to show. Uploads again when
// the source's id or revision changes, into the same GL name. Textures are kept until release().
unsigned UiRenderer::imageTexture(const std::string& path) {
  const Texture* src = Texture::find(path);  // logs once when the path names nothing
  // Adds an entry even for a path that finds nothing; its id stays 0, which is why release() tests
  // it.
  ImageTex& t = imageTextures_[path];
  if (!src || src->width() <= 0 || src->height() <= 0) return 0;
  if (t.id && t.textureId == src->id() && t.revision == src->revision()) return t.id;
  if (!t.id) glGenTextures(1, &t.id);
  // Binds to unit 0, which begin() and the atlas code leave active.
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, src->width(), src->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               src->pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  t.textureId = src->id();
  t.revision = src->revision();
  ++uploads_;
  return t.id;
}

// Runs after flush() once per canvas draw. A label last used in frame 100 is kept through frame
// 400 and forgotten in frame 401.
void UiRenderer::dropUnusedText() {
  // A label that was hidden for a few seconds uploads again when it comes back; a label
  // that is gone for good is forgotten (its place in the atlas is reused when it starts over).
  constexpr long keepFrames = 300;
  for (auto it = atlasEntries_.begin(); it != atlasEntries_.end();) {
    if (frame_ - it->second.lastUsed > keepFrames) {
      // erase() returns the next iterator, so the loop advances itself in the other branch alone.
      it = atlasEntries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
