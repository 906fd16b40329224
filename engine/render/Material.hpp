#pragma once
// The look of one renderer. Every MeshRenderer owns its own Material, so changing one
// object's colour or texture offset never changes another's.
//
// In a prefab file a material is an object; every key is optional:
//   "material": { "color": [1, 0.3, 0.3, 1], "texture": "Textures/Atlas",
//                 "textureOffset": [0.5, 0.75], "textureScale": [0.25, 0.25],
//                 "transparent": false, "lit": true }

#include <glm/glm.hpp>
#include <string>

#include "engine/core/ComponentRegistry.hpp"

namespace engine {

struct Material {
  // Multiplies the texture; alpha is used when `transparent` is set.
  glm::vec4 color{1.0f};
  // Resource path of a PNG under assets/ without the extension, or a built-in texture
  // name (see Texture.hpp); empty for none.
  std::string texture;
  // The texture coordinates used are uv * textureScale + textureOffset. A scale below 1
  // selects a region of an atlas: sampling stays inside that region (it does not tile).
  glm::vec2 textureOffset{0.0f};
  glm::vec2 textureScale{1.0f};
  // Blended over what is behind, drawn after every opaque object, far to near.
  bool transparent = false;
  // Lit by the scene's light and ambient; unlit materials show their colour as it is.
  bool lit = true;

  bool operator==(const Material&) const = default;
};

template <>
struct FieldCodec<Material> {
  static bool check(const Json& j, const FieldCheckContext& ctx, std::string& error);
  static void read(Material& out, const Json& j, const FieldReadContext& ctx);
  static Json write(const Material& m, const FieldWriteContext& ctx);
};

}  // namespace engine
