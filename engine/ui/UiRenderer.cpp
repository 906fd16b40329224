#include "engine/ui/UiRenderer.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/GlShader.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

namespace {

constexpr int kShapeRect = 0, kShapeRounded = 1, kShapeCircle = 2, kShapeNone = 3;
constexpr int kFillNone = 0, kFillHorizontal = 1, kFillRadial = 2;

const char* kVertexBody = R"(
layout(location = 0) in vec2 aCorner;
uniform mat3 uToScreen;
uniform vec2 uScreen;
uniform vec2 uQuadMin;
uniform vec2 uQuadSize;
out vec2 vLocal;
void main() {
  vec2 local = uQuadMin + aCorner * uQuadSize;
  vLocal = local;
  vec3 s = uToScreen * vec3(local, 1.0);
  gl_Position = vec4(s.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragmentBody = R"(
in vec2 vLocal;
uniform vec2 uRectMin;
uniform vec2 uRectSize;
uniform int uShape;
uniform float uRadius;
uniform float uSoftness;
uniform int uFill;
uniform float uFillAmount;
uniform vec4 uColor;
uniform int uTextured;
uniform sampler2D uTex;
out vec4 fragColor;

float boxDistance(vec2 p, vec2 b) {
  vec2 d = abs(p) - b;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}

void main() {
  vec2 halfSize = max(uRectSize * 0.5, vec2(1e-4));
  vec2 q = vLocal - (uRectMin + halfSize);
  float d;
  if (uShape == 1) {
    float r = clamp(uRadius, 0.0, min(halfSize.x, halfSize.y));
    d = boxDistance(q, halfSize - vec2(r)) - r;
  } else if (uShape == 2) {
    d = (length(q / halfSize) - 1.0) * min(halfSize.x, halfSize.y);
  } else {
    d = boxDistance(q, halfSize);
  }
  // Derivatives are taken outside the branches below (they need uniform control flow).
  float aa = max(fwidth(d), 1e-4);
  float ax = max(fwidth(vLocal.x), 1e-4);
  float cover;
  if (uShape == 3) {
    cover = 1.0;
  } else if (uSoftness > 0.0) {
    cover = 1.0 - smoothstep(-uSoftness, uSoftness, d);
  } else {
    cover = clamp(0.5 - d / aa, 0.0, 1.0);
  }
  if (uFill == 1) {
    float edge = uRectMin.x + clamp(uFillAmount, 0.0, 1.0) * uRectSize.x;
    cover *= clamp((edge - vLocal.x) / ax + 0.5, 0.0, 1.0);
  } else if (uFill == 2 && uFillAmount < 1.0) {
    // Angle from the top, clockwise: atan(x, y) is 0 straight up and grows to the right.
    float angle = atan(q.x, q.y);
    if (angle < 0.0) angle += 6.28318530718;
    if (angle > clamp(uFillAmount, 0.0, 1.0) * 6.28318530718) cover = 0.0;
  }
  vec4 c = uColor;
  if (uTextured == 1) c *= texture(uTex, (vLocal - uRectMin) / max(uRectSize, vec2(1e-4)));
  fragColor = vec4(c.rgb, c.a * cover);
}
)";

std::string header(bool es) {
  return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

unsigned linkProgram(bool es, std::string& log) {
  std::string error;
  const unsigned p = linkShaderProgram(UiRenderer::vertexSource(es), UiRenderer::fragmentSource(es), error);
  if (!p) log += error;
  return p;
}

bool contextIsEs() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version && std::string(version).find("OpenGL ES") != std::string::npos;
}

}  // namespace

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
  unsigned texture = 0;
};

std::string UiRenderer::vertexSource(bool es) { return header(es) + kVertexBody; }
std::string UiRenderer::fragmentSource(bool es) { return header(es) + kFragmentBody; }

std::string UiRenderer::compileCheck(bool es) {
  std::string log;
  const unsigned p = linkProgram(es, log);
  if (p) glDeleteProgram(p);
  return p ? std::string() : log;
}

UiRenderer::~UiRenderer() {
  // Without a current context the driver has already dropped our objects with it.
  if (SDL_GL_GetCurrentContext()) release();
}

void UiRenderer::release() {
  if (!ready_) return;
  for (auto& [k, t] : textTextures_) glDeleteTextures(1, &t.id);
  for (auto& [k, t] : imageTextures_)
    if (t.id) glDeleteTextures(1, &t.id);
  textTextures_.clear();
  imageTextures_.clear();
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
  program_ = vao_ = vbo_ = 0;
  ready_ = false;
}

bool UiRenderer::begin() {
  if (failed_) return false;
  if (!SDL_GL_GetCurrentContext()) {
    Log::error("ui", "no GL context is current; the UI is not drawn");
    failed_ = true;
    return false;
  }
  if (!ready_) {
    es_ = contextIsEs();
    std::string log;
    program_ = linkProgram(es_, log);
    if (!program_) {
      Log::error("ui", "the UI shader does not build; the UI is not drawn: " + log);
      failed_ = true;
      return false;
    }
    const auto loc = [&](const char* n) { return glGetUniformLocation(program_, n); };
    u_ = Uniforms{loc("uToScreen"), loc("uScreen"), loc("uQuadMin"), loc("uQuadSize"), loc("uRectMin"),
                  loc("uRectSize"), loc("uShape"), loc("uRadius"), loc("uSoftness"), loc("uFill"),
                  loc("uFillAmount"), loc("uColor"), loc("uTextured"), loc("uTex")};
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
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
  glGetIntegerv(GL_ACTIVE_TEXTURE, &saved_.activeTexture);
  glActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &saved_.texture);

  const int w = std::max(Screen::width(), 1), h = std::max(Screen::height(), 1);
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glBindVertexArray(vao_);
  glUniform2f(u_.screen, static_cast<float>(w), static_cast<float>(h));
  glUniform1i(u_.tex, 0);
  return true;
}

void UiRenderer::end() {
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(saved_.texture));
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

void UiRenderer::draw(const Quad& q) {
  if (q.color.a <= 0.0f) return;
  glUniformMatrix3fv(u_.toScreen, 1, GL_FALSE, &q.toScreen[0][0]);
  glUniform2f(u_.quadMin, q.quad.min.x, q.quad.min.y);
  glUniform2f(u_.quadSize, q.quad.size.x, q.quad.size.y);
  glUniform2f(u_.rectMin, q.rect.min.x, q.rect.min.y);
  glUniform2f(u_.rectSize, q.rect.size.x, q.rect.size.y);
  glUniform1i(u_.shape, q.shape);
  glUniform1f(u_.radius, q.radius);
  glUniform1f(u_.softness, q.softness);
  glUniform1i(u_.fill, q.fill);
  glUniform1f(u_.fillAmount, q.fillAmount);
  glUniform4f(u_.color, q.color.r, q.color.g, q.color.b, q.color.a);
  glUniform1i(u_.textured, q.texture ? 1 : 0);
  glBindTexture(GL_TEXTURE_2D, q.texture);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

bool UiRenderer::drawCanvases(const std::vector<UiElement>& elements) {
  if (!begin()) return false;
  ++frame_;
  for (const UiElement& e : elements) {
    if (e.alpha <= 0.0f) continue;
    if (auto* img = dynamic_cast<Image*>(e.graphic)) {
      drawImage(e, *img);
    } else if (auto* txt = dynamic_cast<Text*>(e.graphic)) {
      drawText(e, *txt);
    }
  }
  dropUnusedTextures();
  end();
  return true;
}

bool UiRenderer::drawGui(const std::vector<GuiDraw>& draws) {
  if (draws.empty()) return true;
  if (!begin()) return false;
  for (const GuiDraw& d : draws) {
    Quad q;
    q.quad = q.rect = d.rect;
    q.shape = kShapeNone;
    q.color = d.color;
    draw(q);
  }
  end();
  return true;
}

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
  const float alpha = e.alpha * image.color.a * image.stateTint.a;

  if (image.shadow && image.shadowColor.a > 0.0f) {
    Quad s = q;
    s.rect.min += image.shadowOffset;
    s.softness = std::max(image.shadowSoftness, 0.0f);
    s.quad = UiRect{s.rect.min - glm::vec2(s.softness), s.rect.size + glm::vec2(2.0f * s.softness)};
    s.color = image.shadowColor;
    s.color.a *= alpha;
    draw(s);
  }
  q.color = image.color * image.stateTint;
  q.color.a = alpha;
  if (!image.texture.empty()) q.texture = imageTexture(image.texture);
  draw(q);
}

void UiRenderer::drawText(const UiElement& e, Text& text) {
  const float ppu = e.canvas ? e.canvas->scaleFactor() : 1.0f;
  const Text::Raster& r = text.raster(ppu, e.frame.rect.size.x);
  if (!r.fill) return;
  const glm::vec2 size = glm::vec2(static_cast<float>(r.fill->width), static_cast<float>(r.fill->height)) / ppu;
  const UiRect& rect = e.frame.rect;

  glm::vec2 origin = rect.min;
  const int a = static_cast<int>(text.alignment);
  const int column = a % 3, row = a / 3;  // row 0 upper, 1 middle, 2 lower
  origin.x += column == 0 ? 0.0f : column == 1 ? (rect.size.x - size.x) * 0.5f : rect.size.x - size.x;
  origin.y += row == 2 ? 0.0f : row == 1 ? (rect.size.y - size.y) * 0.5f : rect.size.y - size.y;

  // Unrotated, unscaled text lands on whole pixels, so the glyphs stay as sharp as rendered.
  const glm::mat3& m = e.frame.toScreen;
  if (m[0][1] == 0.0f && m[1][0] == 0.0f && std::abs(m[0][0] - ppu) < 1e-4f && std::abs(m[1][1] - ppu) < 1e-4f) {
    const glm::vec2 screen = e.frame.localToScreen(origin);
    origin += (glm::round(screen) - screen) / ppu;
  }

  const float alpha = e.alpha * text.color.a * text.stateTint.a;
  const auto quadAt = [&](glm::vec2 at, const TextBitmap& bm, std::uint64_t key, glm::vec4 color) {
    Quad q;
    q.toScreen = m;
    q.rect = q.quad = UiRect{at, glm::vec2(static_cast<float>(bm.width), static_cast<float>(bm.height)) / ppu};
    q.shape = kShapeNone;
    q.color = color;
    q.texture = textTexture(key, r.version, bm.width, bm.height, bm.rgba.data());
    draw(q);
  };
  const std::uint64_t fillKey = text.serial() * 2, outlineKey = text.serial() * 2 + 1;
  const glm::vec2 outlineShift(static_cast<float>(r.outlinePx) / ppu);
  if (text.shadow && text.shadowColor.a > 0.0f) {
    glm::vec4 c = text.shadowColor;
    c.a *= alpha;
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

unsigned UiRenderer::textTexture(std::uint64_t key, std::uint64_t version, int w, int h, const std::uint8_t* rgba) {
  Tex& t = textTextures_[key];
  t.lastUsed = frame_;
  if (t.id && t.version == version) return t.id;
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  t.version = version;
  ++uploads_;
  return t.id;
}

unsigned UiRenderer::imageTexture(const std::string& path) {
  const Texture* src = Texture::find(path);  // logs once when the path names nothing
  ImageTex& t = imageTextures_[path];
  if (!src || src->width() <= 0 || src->height() <= 0) return 0;
  if (t.id && t.textureId == src->id() && t.revision == src->revision()) return t.id;
  if (!t.id) glGenTextures(1, &t.id);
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

void UiRenderer::dropUnusedTextures() {
  // A label that was hidden for a few seconds uploads again when it comes back; a label
  // that is gone for good does not keep its texture.
  constexpr long keepFrames = 300;
  for (auto it = textTextures_.begin(); it != textTextures_.end();) {
    if (frame_ - it->second.lastUsed > keepFrames) {
      glDeleteTextures(1, &it->second.id);
      it = textTextures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
