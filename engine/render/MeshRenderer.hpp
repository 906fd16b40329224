#pragma once
// Draws a mesh at its object's transform with the renderer's own material. Disabling the
// component (setEnabled(false)) or deactivating the object hides it.
//
// Prefab fields: "mesh" (a primitive name or a data mesh path, see MeshRef.hpp) and
// "material" (see Material.hpp).

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRef.hpp"

namespace engine {

class ComponentRegistry;
class Texture;

class MeshRenderer : public Component {
 public:
  MeshRef mesh{"cube"};

  Material& material() { return material_; }
  const Material& material() const { return material_; }
  void setMaterial(const Material& m) { material_ = m; }

  const glm::vec4& color() const { return material_.color; }
  void setColor(const glm::vec4& c) { material_.color = c; }
  void setTextureOffset(const glm::vec2& offset) { material_.textureOffset = offset; }
  void setTextureScale(const glm::vec2& scale) { material_.textureScale = scale; }
  void setTexture(std::string path) { material_.texture = std::move(path); }
  void setMesh(MeshRef m) { mesh = std::move(m); }

  // The texture the material names (white when it names none or an unknown one).
  const Texture* resolvedTexture() const;

  static void registerType(ComponentRegistry& registry);
  // The enabled MeshRenderers on active objects, in the scene's order (see EnabledList.hpp).
  static const std::vector<MeshRenderer*>& enabledInScene();
  ~MeshRenderer() override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  Material material_;
  mutable const Texture* texture_ = nullptr;
  mutable std::string textureFor_;
  mutable bool textureResolved_ = false;
};

}  // namespace engine
