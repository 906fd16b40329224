#pragma once
// Draws the UI with OpenGL into the current context, after the 3D pass: every canvas's
// graphics in layout order, then the immediate-mode GUI rectangles over them. One shader
// draws every shape with a signed distance (crisp, anti-aliased edges at any scale; a soft
// edge for drop shadows), the fills and the textures; it compiles as GLSL 3.30 core and as
// GLSL ES 3.00.
//
// GL objects are made on the first draw and freed by release() (while the context is
// current); text textures are uploaded when a Text rasterizes anew and dropped once that
// Text has not been drawn for a while.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/GuiEvent.hpp"
#include "engine/ui/UiLayout.hpp"

namespace engine {

class Image;
class Text;

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Draws the canvases; false when there is no GL context or the shader failed (logged once).
  bool drawCanvases(const std::vector<UiElement>& elements);
  bool drawGui(const std::vector<GuiDraw>& draws);
  // Frees every GL object; the context must be current.
  void release();

  // The shader sources for desktop GL (false) or GLES (true).
  static std::string vertexSource(bool es);
  static std::string fragmentSource(bool es);
  // Compiles and links the shader in the current context; "" on success, else the log.
  static std::string compileCheck(bool es);

  // Texture uploads since the start (tests check that text is cached).
  std::uint64_t textureUploads() const { return uploads_; }

 private:
  struct Quad;
  struct Tex {
    unsigned id = 0;
    std::uint64_t version = 0;
    long lastUsed = 0;
  };
  bool begin();
  void end();
  void draw(const Quad& q);
  void drawImage(const UiElement& e, Image& image);
  void drawText(const UiElement& e, Text& text);
  unsigned textTexture(std::uint64_t key, std::uint64_t version, int w, int h, const std::uint8_t* rgba);
  unsigned imageTexture(const std::string& path);
  void dropUnusedTextures();

  bool failed_ = false;
  bool ready_ = false;
  bool es_ = false;
  unsigned program_ = 0, vao_ = 0, vbo_ = 0;
  struct Uniforms {
    int toScreen, screen, quadMin, quadSize, rectMin, rectSize, shape, radius, softness, fill, fillAmount, color,
        textured, tex;
  } u_{};
  std::map<std::uint64_t, Tex> textTextures_;
  struct ImageTex {
    unsigned id = 0;
    std::uint64_t textureId = 0;
    std::uint32_t revision = 0;
  };
  std::map<std::string, ImageTex> imageTextures_;
  long frame_ = 0;
  std::uint64_t uploads_ = 0;
  // GL state to put back after drawing.
  struct Saved {
    bool blend, depth, cull, scissor;
    int program, vao, viewport[4], blendSrcRgb, blendDstRgb, blendSrcA, blendDstA, activeTexture, texture;
  } saved_{};
};

}  // namespace engine
