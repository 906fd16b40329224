#pragma once
// An RGBA8 image used as a texture. Rows are stored bottom-up, so that row 0 is v = 0 and
// texture coordinates start at the lower left; PNG files are top-down and are flipped when
// they are decoded.
//
// Textures are found by resource path without the extension ("Textures/Atlas" is
// assets/Textures/Atlas.png) or by the name of a built-in or generated texture:
//   "Builtin/White"     1 x 1 white (what untextured materials sample)
//   "Builtin/SoftDot"   a round dot with a soft edge (particles, blob shadows)

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture {
 public:
  Texture();

  const std::string& name() const { return name_; }
  std::uint64_t id() const { return id_; }
  std::uint32_t revision() const { return revision_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // width * height * 4 bytes, rows bottom-up.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  glm::u8vec4 texel(int x, int yFromBottom) const;

  void setPixels(int width, int height, std::vector<std::uint8_t> rgbaBottomUp);

  // Decodes PNG bytes; nullptr and `error` on failure.
  static std::unique_ptr<Texture> decodePng(std::string_view bytes, std::string& error);

  // A texture by resource path or built-in name, loaded once and kept for the process (the
  // pointer stays valid). nullptr and one log line when it names nothing; the failure is
  // remembered, so asking again does not log again.
  static const Texture* find(const std::string& path);
  // Registers a generated texture under `name` (procedural atlases, tests). A later call
  // with the same name replaces the pixels in place.
  static const Texture* add(const std::string& name, int width, int height, std::vector<std::uint8_t> rgbaBottomUp);
  static const Texture* white();
  // Files are read again on the next find (tools, tests); generated textures stay.
  static void reloadAll();

 private:
  std::string name_;
  std::uint64_t id_;
  std::uint32_t revision_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
