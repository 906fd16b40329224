/*
 * Converts a material to and from its JSON object. check turns down unknown keys and badly shaped
 * values with a message, read fills a Material and skips values it cannot use without reporting
 * them, and write leaves out fields that still hold their defaults, which read then restores.
 */
#include "engine/render/Material.hpp"

#include "engine/render/Texture.hpp"

namespace engine {

namespace {

// Three numbers are tried first and get alpha 1. This relies on readVec refusing a four-number
// array for a vec3, or a given alpha would be lost.
bool readColor(const Json& j, glm::vec4& out) {
  glm::vec3 rgb;
  if (readVec(j, rgb)) {
    out = glm::vec4(rgb, 1.0f);
    return true;
  }
  return readVec(j, out);
}

}  // namespace

bool FieldCodec<Material>::check(const Json& j, const FieldCheckContext& ctx, std::string& error) {
  if (!j.is_object()) {
    error = "a material is an object";
    return false;
  }
  for (const auto& [key, value] : j.items()) {
    glm::vec4 c;
    glm::vec2 v;
    if (key == "color") {
      if (!readColor(value, c)) return error = "color: expected [r, g, b] or [r, g, b, a]", false;
    } else if (key == "texture") {
      if (value.is_null()) continue;
      if (!value.is_string()) return error = "texture: expected a resource path", false;
      const std::string path = value.get<std::string>();
      // rfind with position 0 tests for the prefix, so built-in names skip the file lookup. An
      // empty path, like null above, means no texture.
      if (!path.empty() && path.rfind("Builtin/", 0) != 0 && !ctx.resourceExists(path, ".png")) {
        return error = "texture: no image \"" + path + ".png\" under assets/", false;
      }
    } else if (key == "textureOffset" || key == "textureScale") {
      if (!readVec(value, v)) return error = key + ": expected [u, v]", false;
    } else if (key == "transparent" || key == "lit") {
      if (!value.is_boolean()) return error = key + ": expected true or false", false;
    } else {
      return error = "unknown material field \"" + key + "\"", false;
    }
  }
  return true;
}

void FieldCodec<Material>::read(Material& out, const Json& j, const FieldReadContext&) {
  // Reading starts from a default Material, so a key missing from the JSON resets that field
  // instead of keeping what `out` held.
  Material m;
  if (auto it = j.find("color"); it != j.end()) readColor(*it, m.color);
  if (auto it = j.find("texture"); it != j.end() && it->is_string()) m.texture = it->get<std::string>();
  if (auto it = j.find("textureOffset"); it != j.end()) readVec(*it, m.textureOffset);
  if (auto it = j.find("textureScale"); it != j.end()) readVec(*it, m.textureScale);
  if (auto it = j.find("transparent"); it != j.end() && it->is_boolean()) m.transparent = it->get<bool>();
  if (auto it = j.find("lit"); it != j.end() && it->is_boolean()) m.lit = it->get<bool>();
  out = m;
}

Json FieldCodec<Material>::write(const Material& m, const FieldWriteContext&) {
  Json j = Json::object();
  j["color"] = m.color;
  if (!m.texture.empty()) j["texture"] = m.texture;
  if (m.textureOffset != glm::vec2(0.0f)) j["textureOffset"] = m.textureOffset;
  if (m.textureScale != glm::vec2(1.0f)) j["textureScale"] = m.textureScale;
  if (m.transparent) j["transparent"] = true;
  if (!m.lit) j["lit"] = false;
  return j;
}

}  // namespace engine
