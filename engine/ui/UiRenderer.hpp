#pragma once
// Draws the UI with OpenGL into the current context, after the 3D pass: every canvas's
// graphics in layout order, then the immediate-mode GUI rectangles over them. One shader
// draws every shape with a signed distance (crisp, anti-aliased edges at any scale; a soft
// edge for drop shadows), the fills and the textures; it compiles as GLSL 3.30 core and as
// GLSL ES 3.00.
//
// Quads are gathered into one vertex stream and drawn in a few batches, one per shader
// variant and image texture, reordered only where nothing overlaps (QuadBatcher): a screen
// of buttons with labels is two draw calls. Text is kept in a single-channel atlas, so that
// all labels share one batch. A Text's pixels are uploaded when it
// rasterizes anew; when the atlas is full it starts over (after drawing what is queued) and
// the labels still on screen are uploaded again.
//
// GL objects are made on the first draw and freed by release() (while the context is current).

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Fingerprint.hpp"
#include "engine/ui/GuiEvent.hpp"
#include "engine/ui/QuadBatcher.hpp"
#include "engine/ui/ShelfPacker.hpp"
#include "engine/ui/UiLayout.hpp"

namespace engine {

class Image;
class Text;
struct TextBitmap;

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Draws the canvases; false when there is no GL context or the shader failed (logged once).
  bool drawCanvases(const std::vector<UiElement>& elements);
  bool drawGui(const std::vector<GuiDraw>& draws);
  // Adds to `f` everything about the elements and rectangles that drawCanvases and drawGui
  // would draw differently: two frames with the same fingerprint look the same. (A field that
  // changes how an element is drawn belongs here too.)
  static void fingerprint(Fingerprint& f, const std::vector<UiElement>& elements, const std::vector<GuiDraw>& draws);
  // Frees every GL object; the context must be current.
  void release();

  // Compiles and links every variant of the shader in the current context, for desktop GL
  // (false) or GLES (true); "" on success, else the log.
  static std::string compileCheck(bool es);
  static constexpr int kProgramCount = 4;

  // Texture uploads since the start (tests check that text is cached).
  std::uint64_t textureUploads() const { return uploads_; }
  // Draw calls since the start (tests check that a screen is drawn in one).
  std::uint64_t drawCalls() const { return drawCalls_; }
  // The text atlas's side in texels (0 before the first label).
  int atlasSize() const { return atlas_ ? packer_.size() : 0; }
  // The side the atlas starts at (1024); tests start small to make it fill up.
  void setFirstAtlasSize(int texels) { firstAtlasSize_ = std::max(texels, 16); }

 private:
  struct Quad;
  // One corner of a quad as the shader reads it.
  struct Vertex {
    glm::vec2 screen;  // pixels
    glm::vec2 local;   // canvas units
    glm::vec4 rect;    // the shape's rectangle: min, size
    glm::vec4 shape;   // corner radius, edge softness, fill amount
    glm::vec4 color;
    glm::vec2 uv;
    std::int32_t mode;  // shape, fill and texture source
  };
  struct AtlasEntry {
    std::uint64_t version = 0;
    std::uint64_t generation = 0;  // the atlas page it was uploaded to
    PackedSlot slot;
    long lastUsed = 0;
  };
  bool begin();
  void end();
  void push(const Quad& q);
  void flush();
  void drawImage(const UiElement& e, Image& image);
  void drawText(const UiElement& e, Text& text);
  const AtlasEntry* atlasEntry(std::uint64_t key, std::uint64_t version, const TextBitmap& bitmap);
  void startAtlasOver(int minimumSize, std::int64_t neededArea);
  unsigned imageTexture(const std::string& path);
  void dropUnusedText();

  bool failed_ = false;
  bool ready_ = false;
  struct Program {
    unsigned id = 0;
    int screen = -1;  // uScreen
    glm::vec2 screenSet{0.0f};
  };
  Program programs_[kProgramCount];
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  glm::vec2 screen_{1.0f};
  QuadBatcher batcher_;
  std::vector<std::vector<Vertex>> batchVertices_;  // per batch of batcher_; kept for their capacity
  std::vector<Vertex> stream_;                      // all batches in drawing order
  std::size_t indexedQuads_ = 0;                    // quads the index buffer covers
  std::uint64_t drawCalls_ = 0;

  unsigned atlas_ = 0;
  int maxTextureSize_ = 0;
  ShelfPacker packer_;
  std::uint64_t atlasGeneration_ = 0;
  long atlasStartFrame_ = -1;
  int firstAtlasSize_ = 1024;
  std::map<std::uint64_t, AtlasEntry> atlasEntries_;
  bool toldTooLarge_ = false;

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
    int program, vao, viewport[4], blendSrcRgb, blendDstRgb, blendSrcA, blendDstA, activeTexture, texture,
        atlasUnitTexture;
  } saved_{};
};

}  // namespace engine
